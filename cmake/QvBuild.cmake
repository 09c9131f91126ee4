# Helpers shared by every folder of the build.

# The time limit (seconds) of every test that sets none of its own, so that
# a hang fails at once instead of holding CI for its whole run. scripts/test
# gives it to the tests added with plain add_test as well (ctest --timeout).
set(QV_TEST_TIMEOUT 120)

# qv_module(TARGET FILE_NAME SOURCES...)
# A module the platform loads by file name (LoadLibrary, CreateDC), built as
# a shared object named exactly FILE_NAME in build/bin.
function(qv_module target file_name)
  add_library(${target} SHARED ${ARGN})
  string(REGEX REPLACE "\\.[^.]*$" "" base_name "${file_name}")
  string(REGEX MATCH "\\.[^.]*$" suffix "${file_name}")
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME "${base_name}" SUFFIX "${suffix}" NO_SONAME OFF)
  target_link_libraries(${target} PRIVATE qvplatform)
endfunction()

# qv_test(NAME SOURCES... [LIBS libs...])
# A GoogleTest program run by CTest, one process per test case. Each process
# works in scratch folders of its own (platform/testing/test_main.cpp), so that
# cases never touch the user's settings nor each other's files.
function(qv_test name)
  cmake_parse_arguments(QT "" "" "LIBS" ${ARGN})
  add_executable(${name} ${QT_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${QT_LIBS} qvplatform qv_test_main)
  # Parameters print as raw bytes (addresses among them): the cases are named
  # by their index instead.
  gtest_discover_tests(${name}
    NO_PRETTY_VALUES
    WORKING_DIRECTORY ${QV_BIN_DIR}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${QV_TEST_TIMEOUT})
endfunction()

# qv_script_test(NAME PROGRAM SCRIPT [ENV VAR=VALUE...])
# An end-to-end test: PROGRAM runs headless, driven by SCRIPT. Each test has
# its own configuration, instance and desktop folders, so that programs of
# tests running side by side never see each other. ENV adds variables to
# the test's environment (platform settings such as QV_SCREENBITS=1).
function(qv_script_test name program script)
  cmake_parse_arguments(QS "" "" "ENV" ${ARGN})
  add_test(NAME ${name}
    COMMAND ${QV_BIN_DIR}/${program} --headless --script ${script}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set(folder ${CMAKE_BINARY_DIR}/test-config/${name})
  set(environment QV_CONFIG_DIR=${folder} QV_INSTANCEREGISTRY=${folder}/instances QV_DESKTOP=${folder}/desktop
      ${QS_ENV})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${environment}"
    TIMEOUT ${QV_TEST_TIMEOUT})
endfunction()

# qv_benchmark(NAME SOURCES... [LIBS libs...])
function(qv_benchmark name)
  cmake_parse_arguments(QB "" "" "LIBS" ${ARGN})
  add_executable(${name} ${QB_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${QB_LIBS} qvplatform benchmark::benchmark benchmark::benchmark_main)
endfunction()

# qv_resources(TARGET RCFILE)
# Compiles the resource script RCFILE with qvrc at build time and adds the
# generated source, which holds the resource directory of TARGET's module.
function(qv_resources target rc_file)
  get_filename_component(script ${rc_file} ABSOLUTE)
  get_filename_component(script_name ${rc_file} NAME_WE)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_${script_name}_resources.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND qvrc -o ${output} --depfile ${output}.d ${script}
    DEPENDS qvrc ${script}
    DEPFILE ${output}.d
    COMMENT "Compiling resources ${rc_file}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
  # A program's directory is found by name at run time, so the executable
  # must export it.
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_link_options(${target} PRIVATE "LINKER:--export-dynamic-symbol=QvResourceDirectory")
  endif()
endfunction()
