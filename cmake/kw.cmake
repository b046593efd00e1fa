# Registration helpers: subsystem folders add their sources to global lists,
# and kw_make_targets() builds the libraries and programs from them.

function(_kw_append prop)
  foreach(f ${ARGN})
    get_filename_component(abs ${f} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY ${prop} ${abs})
  endforeach()
endfunction()

# Portable core sources (standard C++ only, built natively and for Windows).
function(kw_core)
  _kw_append(KW_CORE_SOURCES ${ARGN})
endfunction()
# The platform layer under the core (files, clock, tone): one implementation
# over the standard library for native builds, one over Win32.
function(kw_sys_native)
  _kw_append(KW_SYS_NATIVE_SOURCES ${ARGN})
endfunction()
function(kw_sys_win)
  _kw_append(KW_SYS_WIN_SOURCES ${ARGN})
endfunction()
# GoogleTest files for the core (native, sanitizers, and in Wine).
function(kw_core_tests)
  _kw_append(KW_CORE_TEST_SOURCES ${ARGN})
endfunction()
# Win32 window-layer sources of the trainer.
function(kw_win)
  _kw_append(KW_WIN_SOURCES ${ARGN})
endfunction()
# In-process window tests (GoogleTest, run in Wine).
function(kw_win_tests)
  _kw_append(KW_WIN_TEST_SOURCES ${ARGN})
endfunction()
# The trainer's entry point and resource scripts.
function(kw_trainer_main)
  _kw_append(KW_TRAINER_MAIN_SOURCES ${ARGN})
endfunction()
function(kw_trainer_resources)
  _kw_append(KW_TRAINER_RC ${ARGN})
endfunction()

function(kw_make_targets)
  get_property(core GLOBAL PROPERTY KW_CORE_SOURCES)
  get_property(sys_native GLOBAL PROPERTY KW_SYS_NATIVE_SOURCES)
  get_property(sys_win GLOBAL PROPERTY KW_SYS_WIN_SOURCES)
  get_property(core_tests GLOBAL PROPERTY KW_CORE_TEST_SOURCES)
  get_property(win GLOBAL PROPERTY KW_WIN_SOURCES)
  get_property(win_tests GLOBAL PROPERTY KW_WIN_TEST_SOURCES)
  get_property(trainer_main GLOBAL PROPERTY KW_TRAINER_MAIN_SOURCES)
  get_property(trainer_rc GLOBAL PROPERTY KW_TRAINER_RC)

  if(KW_WINDOWS)
    add_library(kwsys STATIC ${sys_win})
  else()
    add_library(kwsys STATIC ${sys_native})
  endif()
  target_include_directories(kwsys PUBLIC ${CMAKE_SOURCE_DIR})

  add_library(kwcore STATIC ${core})
  target_include_directories(kwcore PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(kwcore PUBLIC kwsys)
  target_compile_definitions(kwcore PUBLIC
    KW_FALLBACK_ROOT_DEFAULT="${KW_FALLBACK_ROOT}")
  if(NOT KW_WINDOWS)
    find_package(Threads REQUIRED)
    target_link_libraries(kwcore PUBLIC Threads::Threads)
  endif()

  add_executable(kwcore_tests ${core_tests})
  target_link_libraries(kwcore_tests PRIVATE kwcore gtest_main)
  target_compile_definitions(kwcore_tests PRIVATE KW_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(NOT KW_WINDOWS)
    include(GoogleTest)
    gtest_discover_tests(kwcore_tests DISCOVERY_TIMEOUT 60)
  endif()

  if(KW_WINDOWS)
    add_library(kwwin STATIC ${win})
    target_link_libraries(kwwin PUBLIC kwcore comctl32 comdlg32 shell32 wininet gdi32 user32 kernel32 ole32 uuid)

    add_executable(kwtrainer WIN32 ${trainer_main} ${trainer_rc})
    target_link_libraries(kwtrainer PRIVATE kwwin)
    target_link_options(kwtrainer PRIVATE -municode -mwindows)
    set_target_properties(kwtrainer PROPERTIES OUTPUT_NAME KWP)

    add_executable(kwwin_tests ${win_tests} ${trainer_rc})
    set_target_properties(kwwin_tests PROPERTIES WIN32_EXECUTABLE OFF)
    target_link_libraries(kwwin_tests PRIVATE kwwin gtest)
    target_compile_definitions(kwwin_tests PRIVATE KW_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  endif()
endfunction()
