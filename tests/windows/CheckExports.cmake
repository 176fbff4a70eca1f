# Fails unless every name in NAMES stands, exactly as written, in the export
# name table of the DLL LIBRARY, as OBJDUMP (MinGW objdump -p) prints it.
#   cmake -DOBJDUMP=... -DLIBRARY=... "-DNAMES=a;b" -P CheckExports.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${LIBRARY} failed: ${status}")
endif()

# The table's lines read "\t[   3] Name".
string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]+" entries "${dump}")
set(exported "")
foreach(entry IN LISTS entries)
  string(REGEX REPLACE "^\\[ *[0-9]+\\] " "" name "${entry}")
  list(APPEND exported "${name}")
endforeach()

foreach(name IN LISTS NAMES)
  if(NOT name IN_LIST exported)
    message(FATAL_ERROR "${LIBRARY} does not export ${name}; its exports:\n${exported}")
  endif()
endforeach()
message(STATUS "exported: ${NAMES}")
