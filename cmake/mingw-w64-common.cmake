# Shared part of the mingw-w64 toolchain files: KW_TRIPLE names the target.
set(CMAKE_SYSTEM_NAME Windows)
# The -posix variants: Debian's default -win32 ones have no std::thread.
set(CMAKE_C_COMPILER ${KW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${KW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
