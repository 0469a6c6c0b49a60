# Cross-compiling for 64-bit Windows with Debian's MinGW-w64: the posix-thread
# compilers (std::thread, std::mutex and std::condition_variable need them)
# and a static runtime, so the programs run without MinGW's DLLs beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_TRIPLET x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

# The cross-built libraries (libsodium) sit under MR561_WIN_DEPS.
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET} ${MR561_WIN_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# Wine runs the tests the build produces (gtest_discover_tests and the like).
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
