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
#                     [BY_FUNCTION <suite> FUNCTIONS <function>...])
# Every tests/<area>/test_*.cpp is one QtTest program registered with CTest.
# The suite named by BY_FUNCTION is registered once per test function instead
# (<area>.<suite>.<function>), so that its long functions run side by side;
# a long data-driven function is listed once per row as <function>:<row>
# (<area>.<suite>.<function>.<row>). <area>.<suite>.functions fails when a
# function of the program is missing from the list, which would leave it unrun.
function(velquarto_add_tests area)
  cmake_parse_arguments(ARG "" "BY_FUNCTION" "LIBS;FUNCTIONS" ${ARGN})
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
    target_link_libraries(${fixtures} PUBLIC velquarto_test_support ${ARG_LIBS})
  endif()
  foreach(suite ${suites})
    get_filename_component(name ${suite} NAME_WE)
    set(target ${area}_${name})
    add_executable(${target} ${suite})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${target} PRIVATE velquarto_test_support ${fixtures} ${ARG_LIBS})
    if(name STREQUAL "${ARG_BY_FUNCTION}")
      set(tests ${area}.${name}.functions)
      string(REPLACE ";" "," listed "${ARG_FUNCTIONS}")
      add_test(NAME ${area}.${name}.functions
               COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DFUNCTIONS=${listed}
                       -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check_test_functions.cmake)
      foreach(function ${ARG_FUNCTIONS})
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
