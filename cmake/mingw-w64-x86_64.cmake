# mingw-w64-x86_64.cmake - CMake toolchain for building the game (and the Qt
# and libjpeg it links with) for 64-bit Windows from Debian, with MinGW-w64's
# GCC in its "posix" thread model, which Qt needs for std::thread and
# std::mutex. Used by scripts/windows.sh; by hand:
#
#   cmake -S . -B build-windows \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DCMAKE_PREFIX_PATH=<Qt for Windows> ...
#
# scripts/windows.sh adds -DCMAKE_CROSSCOMPILING_EMULATOR so that CTest runs
# the test programs under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triplete x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplete}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplete}-g++-posix)
set(CMAKE_RC_COMPILER ${triplete}-windres)

# Libraries and headers come from the MinGW root and from the prefixes given
# in CMAKE_PREFIX_PATH / CMAKE_FIND_ROOT_PATH; programs (moc, rcc, uic come
# through QT_HOST_PATH) from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${triplete})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

