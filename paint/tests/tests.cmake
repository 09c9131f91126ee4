# End-to-end tests of QVWAND, run headless by the script runner.
qv_script_test(paint_new_pictures qvwand ${CMAKE_CURRENT_LIST_DIR}/new_pictures.script)

# A second process while the first one runs.
add_test(NAME paint_second_copy
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/second_copy.sh ${QV_BIN_DIR}/qvwand
          ${CMAKE_CURRENT_LIST_DIR}/second_copy.script ${CMAKE_BINARY_DIR}/test-config/paint_second_copy
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(paint_second_copy PROPERTIES TIMEOUT 120)

# The largest pictures, with the peak resident memory reported.
add_test(NAME paint_large_pictures
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/large_pictures_bench.sh ${QV_BIN_DIR}/qvwand
          ${CMAKE_CURRENT_LIST_DIR}/large_pictures.script ${CMAKE_BINARY_DIR}/test-config/paint_large_pictures
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(paint_large_pictures PROPERTIES TIMEOUT 600)
