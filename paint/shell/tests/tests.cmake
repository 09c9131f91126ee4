# Unit tests of the shell: name completion, the information line's texts
# and thresholds, the progress name, the display's colour count, the
# statistics figures, field validation, and the New command's arithmetic.
qv_test(shell_test
  ${CMAKE_CURRENT_LIST_DIR}/shell_test_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/start_file_name_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/info_line_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_caps_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/field_validation_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/new_image_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_steps_test.cpp
  LIBS qvwand_core)
qv_paint_resources(shell_test)
