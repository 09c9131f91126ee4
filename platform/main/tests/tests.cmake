# Start-up tests: a probe program built with the start-up code, run by the
# tests as a person would run a program.
add_executable(startup_probe ${CMAKE_CURRENT_LIST_DIR}/startup_probe.cpp)
target_link_libraries(startup_probe PRIVATE qvplatform_main qvplatform)
qv_test(startup_tests ${CMAKE_CURRENT_LIST_DIR}/startup_test.cpp)
target_compile_definitions(startup_tests PRIVATE PROBE_PATH="$<TARGET_FILE:startup_probe>")
add_dependencies(startup_tests startup_probe)
