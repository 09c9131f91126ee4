# Helpers shared by every folder of the build.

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
# A GoogleTest program run by CTest. Tests run in a scratch configuration
# folder of their own so that they never touch the user's settings.
function(qv_test name)
  cmake_parse_arguments(QT "" "" "LIBS" ${ARGN})
  add_executable(${name} ${QT_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${QT_LIBS} qvplatform GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${QV_BIN_DIR}
    PROPERTIES ENVIRONMENT "QV_CONFIG_DIR=${CMAKE_BINARY_DIR}/test-config/${name}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# qv_script_test(NAME PROGRAM SCRIPT)
# An end-to-end test: PROGRAM runs headless, driven by SCRIPT.
function(qv_script_test name program script)
  add_test(NAME ${name}
    COMMAND ${QV_BIN_DIR}/${program} --headless --script ${script}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QV_CONFIG_DIR=${CMAKE_BINARY_DIR}/test-config/${name}"
    TIMEOUT 120)
endfunction()

# qv_benchmark(NAME SOURCES... [LIBS libs...])
function(qv_benchmark name)
  cmake_parse_arguments(QB "" "" "LIBS" ${ARGN})
  add_executable(${name} ${QB_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${QB_LIBS} qvplatform benchmark::benchmark benchmark::benchmark_main)
endfunction()
