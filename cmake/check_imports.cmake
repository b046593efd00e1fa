# Fails when PROGRAM imports a library that is not in ALLOWED (names,
# comma-separated, any case). Run after linking:
#   cmake -DOBJDUMP=... -DPROGRAM=... -DALLOWED=kernel32.dll,user32.dll -P check_imports.cmake
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "check_imports: ${OBJDUMP} cannot read ${PROGRAM}")
endif()
string(TOLOWER "${ALLOWED}" allowed)
string(REPLACE "," ";" allowed "${allowed}")
string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
set(unexpected "")
foreach(line ${lines})
  string(REGEX REPLACE "^DLL Name: *" "" name "${line}")
  string(STRIP "${name}" name)
  string(TOLOWER "${name}" lower)
  if(NOT lower IN_LIST allowed)
    list(APPEND unexpected ${name})
  endif()
endforeach()
if(unexpected)
  string(REPLACE ";" ", " unexpected "${unexpected}")
  message(FATAL_ERROR "${PROGRAM} imports ${unexpected}, which would load before its window shows. "
    "Load it when first used (a wrapper in win32/, as win32/wininet_win.cpp is for wininet), or, when the window "
    "needs it, add it to the imports allowed in app/CMakeLists.txt.")
endif()
