# Cross-compiling a Windows console program with Debian's mingw-w64 (x86-64).
# The POSIX thread model gives std::mutex, which GoogleTest needs.
# The tests run under Wine, which CMake uses as the emulator for every
# program it would otherwise start directly (test discovery, ctest).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BW_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BW_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BW_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${BW_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${BW_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Wine keeps its Windows in a prefix: the caller's WINEPREFIX, else one in the
# build directory, made by the first run (about 40 s). Its messages are off.
find_program(BW_WINE wine)
if(BW_WINE)
  if(DEFINED ENV{WINEPREFIX})
    set(BW_WINE_PREFIX $ENV{WINEPREFIX})
  else()
    set(BW_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_COMMAND} -E env WINEPREFIX=${BW_WINE_PREFIX} WINEDEBUG=-all ${BW_WINE})
endif()
