# Run by CTest: fails when the test functions of the QtTest program PROGRAM
# differ from FUNCTIONS (comma-separated), those registered one test each.
execute_process(COMMAND ${PROGRAM} -functions OUTPUT_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} -functions failed: ${status}")
endif()
string(REGEX MATCHALL "[A-Za-z0-9_]+\\(\\)" found "${out}")
list(TRANSFORM found REPLACE "\\(\\)$" "")
string(REPLACE "," ";" registered "${FUNCTIONS}")
list(SORT found)
list(SORT registered)
if(NOT found STREQUAL registered)
  message(FATAL_ERROR "registered: ${registered}\nin the program: ${found}")
endif()
