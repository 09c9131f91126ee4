# Unit tests of the pattern box: cell sets, current colours, layout and the
# PATBOX_* messages in a real window.
qv_test(pattern_box_tests
  ${CMAKE_CURRENT_LIST_DIR}/../../../imagestore/tests/store_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../../imagestore/tests/test_program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pattern_box_test.cpp
  LIBS qvwand_core)
qv_paint_resources(pattern_box_tests)
add_dependencies(pattern_box_tests qv381 qv281)
qv_script_test(paint_pattern_box qvwand ${CMAKE_CURRENT_LIST_DIR}/pattern_box.script)
