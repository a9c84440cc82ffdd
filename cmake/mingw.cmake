# Shared part of the MinGW-w64 cross builds. The toolchain files set
# VSFLIP_MINGW_PREFIX first. The tests need the posix thread model (their
# std::thread); the shipped programs use none of it and take the win32 model,
# whose runtime carries no winpthread (preset win32).
set(CMAKE_SYSTEM_NAME Windows)

set(VSFLIP_MINGW_THREADS posix CACHE STRING "Thread model of the MinGW compilers: posix or win32")
set(CMAKE_C_COMPILER ${VSFLIP_MINGW_PREFIX}-gcc-${VSFLIP_MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${VSFLIP_MINGW_PREFIX}-g++-${VSFLIP_MINGW_THREADS})
set(CMAKE_RC_COMPILER ${VSFLIP_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VSFLIP_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# CTest runs the Windows test programs through Wine in the project's own
# test prefix, never the user's.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine/wine-run)
