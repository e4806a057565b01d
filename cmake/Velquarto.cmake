# Helpers shared by every CMakeLists of the tree.
include(GNUInstallDirs)

# The program and the files that live beside it.
set(VELQUARTO_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/velquarto)

# velquarto_add_area(<area> [DEPENDS <targets>...])
# One static library per src/ area; every .cpp, .h and .qrc directly in the
# folder belongs to it, so adding a file needs no edit here. An area with no
# source yet is an interface target, so that others can already name it.
function(velquarto_add_area area)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  set(target velquarto_${area})
  list(FILTER sources INCLUDE REGEX "\\.cpp$|\\.h$|\\.qrc$")
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(NOT cpp)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  if(VELQUARTO_UNITY_BUILD)
    # Small batches: most of the cold build is spent parsing the same Qt headers
    # again, while an edit still recompiles only a few files.
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
  endif()
endfunction()

# velquarto_add_tests(<area> LIBS <targets>...
#                     [BY_FUNCTION <suite> FUNCTIONS <function>...]...)
# Every tests/<area>/test_*.cpp is one QtTest program registered with CTest.
# A suite named by a BY_FUNCTION is registered once per test function of the
# FUNCTIONS that follow it instead (<area>.<suite>.<function>), so that its
# long functions run side by side, each inside its own limit; a long
# data-driven function is listed once per row as <function>:<row>
# (<area>.<suite>.<function>.<row>). Any number of suites of the area can be
# split so, each with its own list. <area>.<suite>.functions fails when a
# function of the program is missing from its list, which would leave it unrun.
function(velquarto_add_tests area)
  # Parsed by hand: cmake_parse_arguments would merge the lists of several
  # BY_FUNCTION suites into one.
  set(libs "")
  set(split_suites "")
  set(next "") # what the next argument is: lib, suite, FUNCTIONS or function
  foreach(arg IN LISTS ARGN)
    if(arg STREQUAL "LIBS")
      set(next lib)
    elseif(arg STREQUAL "BY_FUNCTION")
      set(next suite)
    elseif(arg STREQUAL "FUNCTIONS")
      if(NOT next STREQUAL "FUNCTIONS")
        message(FATAL_ERROR "velquarto_add_tests(${area}): FUNCTIONS must follow BY_FUNCTION <suite>")
      endif()
      set(next function)
    elseif(next STREQUAL "lib")
      list(APPEND libs ${arg})
    elseif(next STREQUAL "suite")
      if(arg IN_LIST split_suites)
        message(FATAL_ERROR "velquarto_add_tests(${area}): ${arg} is split twice")
      endif()
      set(suite ${arg})
      list(APPEND split_suites ${suite})
      set(functions_of_${suite} "")
      set(next FUNCTIONS)
    elseif(next STREQUAL "function")
      list(APPEND functions_of_${suite} ${arg})
    else()
      message(FATAL_ERROR "velquarto_add_tests(${area}): unexpected argument ${arg}")
    endif()
  endforeach()
  # A split suite with no list, or not in this folder, is an error rather
  # than tests silently missing.
  foreach(suite ${split_suites})
    if(functions_of_${suite} STREQUAL "")
      message(FATAL_ERROR "velquarto_add_tests(${area}): BY_FUNCTION ${suite} has no FUNCTIONS")
    endif()
  endforeach()
  file(GLOB suites CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  # Helpers shared by the suites of this folder: every other .cpp/.h here.
  file(GLOB helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER helpers EXCLUDE REGEX "/test_[^/]*\\.cpp$|_probe\\.cpp$|/bench_")
  # The helpers are compiled once for the folder, not once per suite.
  set(helper_cpp ${helpers})
  list(FILTER helper_cpp INCLUDE REGEX "\\.cpp$")
  set(fixtures "")
  if(helper_cpp)
    set(fixtures velquarto_tests_${area}_fixtures)
    add_library(${fixtures} STATIC ${helpers})
    target_include_directories(${fixtures} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${fixtures} PUBLIC velquarto_test_support ${libs})
  endif()
  set(unmet ${split_suites}) # split suites not found here yet
  foreach(suite ${suites})
    get_filename_component(name ${suite} NAME_WE)
    set(target ${area}_${name})
    add_executable(${target} ${suite})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${target} PRIVATE velquarto_test_support ${fixtures} ${libs})
    if(name IN_LIST split_suites)
      list(REMOVE_ITEM unmet ${name})
      set(tests ${area}.${name}.functions)
      string(REPLACE ";" "," listed "${functions_of_${name}}")
      add_test(NAME ${area}.${name}.functions
               COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DFUNCTIONS=${listed}
                       -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check_test_functions.cmake)
      foreach(function ${functions_of_${name}})
        string(REPLACE ":" "." test_name "${area}.${name}.${function}")
        add_test(NAME ${test_name} COMMAND ${target} ${function})
        list(APPEND tests ${test_name})
      endforeach()
    else()
      set(tests ${area}.${name})
      add_test(NAME ${area}.${name} COMMAND ${target})
    endif()
    set_tests_properties(${tests} PROPERTIES
      TIMEOUT 300
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELQUARTO_PROGRAM_DIR=${CMAKE_BINARY_DIR}/bin")
  endforeach()
  if(unmet)
    message(FATAL_ERROR "velquarto_add_tests(${area}): no ${unmet}.cpp here to split by function")
  endif()
endfunction()

# velquarto_import_library(<target> HEADER <file> NAME <library>)
# An imported target for a Debian library that ships neither a CMake config
# nor a pkg-config file: its header and library are looked up directly.
function(velquarto_import_library target)
  cmake_parse_arguments(ARG "" "HEADER;NAME" "" ${ARGN})
  if(TARGET ${target})
    return()
  endif()
  string(MAKE_C_IDENTIFIER ${ARG_NAME} id)
  string(TOUPPER ${id} id)
  find_path(${id}_INCLUDE_DIR ${ARG_HEADER} REQUIRED)
  find_library(${id}_LIBRARY ${ARG_NAME} REQUIRED)
  add_library(${target} UNKNOWN IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION ${${id}_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${${id}_INCLUDE_DIR})
endfunction()
