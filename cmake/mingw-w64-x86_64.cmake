# Cross-compiling a Windows console program with Debian's mingw-w64 (x86-64).
# The tests run under Wine, which CMake uses as the emulator for every
# program it would otherwise start directly (test discovery, ctest).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BW_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BW_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${BW_MINGW_PREFIX}-g++)
set(CMAKE_RC_COMPILER ${BW_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${BW_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(BW_WINE wine)
if(BW_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${BW_WINE})
endif()
