# Libraries by folder, and the rule that keeps the layers apart.
#
# kw_library(name FOLDER_LIBS a b ... SOURCES ... [SYSTEM_LIBS ...]) makes the
# folder's static library, linked to the folder libraries it may use. At
# configure time every source and header of the folder is read: an #include
# of a folder that the library does not use (directly or through what it
# uses) stops the build with the file and the line. Tests (*_test.cpp,
# *_wintest.cpp) are not part of a folder's library and may include anything.

# Folders every layer may include: the generated configuration and the
# resource ids shared with the resource scripts (plain #defines).
set(KW_SHARED_HEADER_FOLDERS resources)

function(kw_library name)
  cmake_parse_arguments(A "" "" "SOURCES;USES;SYSTEM_LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${KW_GENERATED_DIR})
  target_link_libraries(${name} PUBLIC ${A_USES} ${A_SYSTEM_LIBS})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY KW_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY KW_FOLDER_${name} ${folder})
  set_property(GLOBAL PROPERTY KW_USES_${name} ${A_USES})
endfunction()

# The folders a library may include from: its own and those of everything it
# uses, transitively.
function(_kw_allowed_folders name out)
  get_property(folder GLOBAL PROPERTY KW_FOLDER_${name})
  set(result ${folder})
  get_property(uses GLOBAL PROPERTY KW_USES_${name})
  foreach(dep ${uses})
    if(TARGET ${dep})
      get_property(known GLOBAL PROPERTY KW_FOLDER_${dep} SET)
      if(known)
        _kw_allowed_folders(${dep} sub)
        list(APPEND result ${sub})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(kw_check_layers)
  get_property(libraries GLOBAL PROPERTY KW_LIBRARIES)
  set(errors "")
  foreach(name ${libraries})
    get_property(folder GLOBAL PROPERTY KW_FOLDER_${name})
    _kw_allowed_folders(${name} allowed)
    list(APPEND allowed ${KW_SHARED_HEADER_FOLDERS})
    file(GLOB files ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h
                    ${CMAKE_SOURCE_DIR}/${folder}/*/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*/*.h)
    list(FILTER files EXCLUDE REGEX "_(win)?test\\.cpp$")
    foreach(file ${files})
      file(STRINGS ${file} includes REGEX "^#include \"[^\"]+/[^\"]+\"")
      foreach(line ${includes})
        string(REGEX REPLACE "^#include \"([^\"]+)/[^/\"]+\".*" "\\1" target_folder "${line}")
        set(ok FALSE)
        foreach(a ${allowed})
          if(target_folder STREQUAL a OR target_folder MATCHES "^${a}/")
            set(ok TRUE)
          endif()
        endforeach()
        if(NOT ok)
          file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${file})
          string(APPEND errors "  ${rel}: ${line} (${name} uses only: ${allowed})\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(errors)
    message(FATAL_ERROR "An include runs against the layers:\n${errors}")
  endif()
endfunction()

# Test sources gather in three programs: the core's tests (native and in
# Wine), the trainer's window tests and the installer's tests.
function(_kw_append prop)
  foreach(f ${ARGN})
    get_filename_component(abs ${f} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY ${prop} ${abs})
  endforeach()
endfunction()
function(kw_core_tests)
  _kw_append(KW_CORE_TEST_SOURCES ${ARGN})
endfunction()
function(kw_win_tests)
  _kw_append(KW_WIN_TEST_SOURCES ${ARGN})
endfunction()
function(kw_setup_tests)
  _kw_append(KW_SETUP_TEST_SOURCES ${ARGN})
endfunction()

function(kw_make_test_programs)
  get_property(core_tests GLOBAL PROPERTY KW_CORE_TEST_SOURCES)
  add_executable(kwcore_tests ${core_tests})
  target_link_libraries(kwcore_tests PRIVATE kwtesting kwcore gtest_main)
  target_compile_definitions(kwcore_tests PRIVATE KW_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # A cross build (the 32-bit core) runs its test program by hand, under
  # emulation where the kernel does not execute it.
  if(NOT KW_WINDOWS AND NOT CMAKE_CROSSCOMPILING)
    include(GoogleTest)
    gtest_discover_tests(kwcore_tests DISCOVERY_TIMEOUT 60)
    # Read-only folders bind only a user without administrator rights.
    add_test(NAME BadInput.ReadOnlyFolderRows.unprivileged
             COMMAND sh ${CMAKE_SOURCE_DIR}/tools/unprivileged.sh $<TARGET_FILE:kwcore_tests>
                     --gtest_filter=BadInput.ReadOnlyFolderRowsHaveTheirStatedOutcome)
  endif()

  if(KW_WINDOWS)
    get_property(win_tests GLOBAL PROPERTY KW_WIN_TEST_SOURCES)
    set_source_files_properties(${KW_TRAINER_RC} PROPERTIES OBJECT_DEPENDS "${KW_TRAINER_RC_DEPENDS}")
    add_executable(kwwin_tests ${win_tests} ${KW_TRAINER_RC})
    set_target_properties(kwwin_tests PROPERTIES WIN32_EXECUTABLE OFF)
    target_link_libraries(kwwin_tests PRIVATE kwtesting_win kwapp gtest)
    target_include_directories(kwwin_tests PRIVATE ${KW_GENERATED_DIR})
    target_compile_definitions(kwwin_tests PRIVATE KW_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      KW_TRAINER_EXE="$<TARGET_FILE:kwtrainer>")
    add_dependencies(kwwin_tests kwtrainer)

    get_property(setup_tests GLOBAL PROPERTY KW_SETUP_TEST_SOURCES)
    set_source_files_properties(${KW_SETUP_RC} PROPERTIES OBJECT_DEPENDS "${KW_SETUP_RC_DEPENDS}")
    add_executable(kwsetup_tests ${setup_tests} ${KW_SETUP_RC})
    target_link_libraries(kwsetup_tests PRIVATE kwsetupwin kwtesting gtest_main)
    target_include_directories(kwsetup_tests PRIVATE ${KW_PAYLOAD_DIR} ${KW_GENERATED_DIR})
    target_compile_definitions(kwsetup_tests PRIVATE KW_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      KW_TRAINER_EXE="$<TARGET_FILE:kwtrainer>" KW_UNINSTALLER_EXE="$<TARGET_FILE:kwuninstall>"
      KW_SETUP_EXE="$<TARGET_FILE:kwsetup>")
    add_dependencies(kwsetup_tests kwtrainer kwuninstall kwsetup)
  endif()
endfunction()

# A libFuzzer target over the core (fuzz preset only).
function(kw_fuzz name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE kwcore)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# Release builds of the shipped programs carry neither debug sections nor a
# symbol table: both go into NAME.exe.debug beside the program, which names
# that file (a GNU debug link) so that a debugger finds the symbols for a
# crash report. The installer embeds the stripped trainer.
# (MSVC keeps its symbols in a PDB of its own.)
function(kw_split_debug_info target)
  if(NOT MINGW OR NOT CMAKE_BUILD_TYPE STREQUAL "Release")
    return()
  endif()
  if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "kw_split_debug_info: no objcopy for ${target}")
  endif()
  # objcopy stamps a PE file it writes with the time, unless
  # SOURCE_DATE_EPOCH names one: 0, as the linker leaves it, so that every
  # build gives the same bytes (the debug link's CRC covers the .debug file).
  set(objcopy ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=0 ${CMAKE_OBJCOPY})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${objcopy} --only-keep-debug $<TARGET_FILE_NAME:${target}> $<TARGET_FILE_NAME:${target}>.debug
    COMMAND ${objcopy} --strip-all $<TARGET_FILE_NAME:${target}>
    COMMAND ${objcopy} --add-gnu-debuglink=$<TARGET_FILE_NAME:${target}>.debug $<TARGET_FILE_NAME:${target}>
    WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
    COMMENT "Moving the debug sections of ${target} to $<TARGET_FILE_NAME:${target}>.debug"
    VERBATIM)
endfunction()
