# Cross-compiling Qt itself for 64-bit Windows (scripts/setup-windows-qt), and
# the window program against that kit: Debian's MinGW-w64 posix-thread
# compilers with the shared runtime (Qt's DLLs and the program share one
# libstdc++, shipped beside them).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_TRIPLET x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

# The program's build adds the kit (MR561_QT_KIT) and the cross-built
# libraries (MR561_WIN_DEPS); Qt's own build has neither.
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET} ${MR561_QT_KIT} ${MR561_WIN_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
