# Cross-building for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix: its
# POSIX threads give std::thread), into programs that need no DLL beyond Windows' own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CATENA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${CATENA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CATENA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${CATENA_MINGW_TRIPLET}-windres)

# Libraries and headers only from the Windows side; programs run here from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${CATENA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and the thread library linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The tests (and their discovery) run under Debian's wine64, in a wine folder of the build's own,
# without a display and without wine's own chatter.
find_program(CATENA_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(CATENA_WINE)
    set(CATENA_WINEPREFIX "${CMAKE_BINARY_DIR}/wine" CACHE PATH "The wine folder of the tests")
    set(CMAKE_CROSSCOMPILING_EMULATOR
        env -u DISPLAY -u WAYLAND_DISPLAY WINEPREFIX=${CATENA_WINEPREFIX} WINEDEBUG=-all
        ${CATENA_WINE})
endif()

# -O2, not -O3: at -O3 GCC 12 warns of overlapping copies inside std::string that cannot happen
# (GCC bug 105651), and warnings are errors in the checked builds.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of a release build")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of a release build")
