# Tests of the resource compiler: its errors and expressions, and the tool.
qv_test(rc_tests ${CMAKE_CURRENT_LIST_DIR}/rc_compile_test.cpp LIBS qvrc_core)
target_compile_definitions(rc_tests PRIVATE QVRC_PATH="$<TARGET_FILE:qvrc>")
add_dependencies(rc_tests qvrc)
