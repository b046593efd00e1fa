set(CMAKE_SYSTEM_PROCESSOR i686)
set(KW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/i686-fpmath.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
