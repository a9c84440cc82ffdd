# The same sources for 64-bit Windows: the build that Wine runs on hosts that
# cannot execute 32-bit code (see docs/testing.md).
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VSFLIP_MINGW_PREFIX x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
