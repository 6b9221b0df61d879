# Cross-building for 64-bit Windows with Debian's MinGW-w64 compilers (the posix thread model,
# which std::thread and GoogleTest need). `make test-windows` uses it; cmake/WindowsCross.cmake
# supplies what the Windows side lacks and runs the tests under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Libraries and headers for Windows only, never the build machine's; programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Programs that carry the compiler's runtime (libstdc++, libgcc, winpthread) need no DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
