# The portable core for 32-bit x86 Linux with the host compiler (-m32, from
# g++-multilib): its tests check the 32-bit arithmetic of the release build on
# machines whose kernel runs no 32-bit Windows programs (there under qemu-i386).
# Linked statically, so that user-mode emulation needs no 32-bit loader.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
include(${CMAKE_CURRENT_LIST_DIR}/i686-fpmath.cmake)
string(APPEND CMAKE_C_FLAGS_INIT " -m32")
string(APPEND CMAKE_CXX_FLAGS_INIT " -m32")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32 -static")
