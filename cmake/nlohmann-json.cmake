# nlohmann/json, header-only, from Debian's nlohmann-json3-dev, as the target
# vsflip_nlohmann_json. The MinGW builds must not search /usr/include, which
# holds the Linux headers too: they get a folder of the build tree that holds
# nothing but a link to the nlohmann headers.
find_path(VSFLIP_NLOHMANN_JSON_ROOT nlohmann/json.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT VSFLIP_NLOHMANN_JSON_ROOT)
  message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev (./dev setup)")
endif()
set(VSFLIP_NLOHMANN_JSON_INCLUDE ${CMAKE_BINARY_DIR}/nlohmann-json/include)
file(MAKE_DIRECTORY ${VSFLIP_NLOHMANN_JSON_INCLUDE})
file(CREATE_LINK ${VSFLIP_NLOHMANN_JSON_ROOT}/nlohmann ${VSFLIP_NLOHMANN_JSON_INCLUDE}/nlohmann SYMBOLIC)
add_library(vsflip_nlohmann_json INTERFACE)
# Its own warnings are not ours to fix.
target_include_directories(vsflip_nlohmann_json SYSTEM INTERFACE ${VSFLIP_NLOHMANN_JSON_INCLUDE})
