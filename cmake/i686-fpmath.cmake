# Floating point of the 32-bit x86 builds. By default an i686 compiler
# computes on the x87 unit with excess precision, so the same expression can
# give another double than on x86-64 and a figure rounded to two decimals can
# differ between the builds. SSE2 arithmetic gives the 64-bit build's results;
# every processor that runs a supported Windows has SSE2.
# KW_I686_FPMATH=387 builds the x87 way, to show what the setting guards.
set(KW_I686_FPMATH "sse" CACHE STRING "Floating point unit of the 32-bit build: sse (SSE2) or 387 (x87)")
if(KW_I686_FPMATH STREQUAL "sse")
  set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
  set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
else()
  set(CMAKE_C_FLAGS_INIT "-mfpmath=387")
  set(CMAKE_CXX_FLAGS_INIT "-mfpmath=387")
endif()
