# Unit tests of the halftone engine: every method on small fixtures worked
# out from the rules, the colour pairs and their cache, the row providers,
# the gradient palette, the Halftone Options dialog.
qv_test(halftone_tests
  ${CMAKE_CURRENT_LIST_DIR}/halftone_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../../imagestore/tests/test_program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/luminance_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/matrices_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mono_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/palette_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rows_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../../shell/tests/shell_test_support.cpp
  LIBS qvwand_core)
target_include_directories(halftone_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/.. ${CMAKE_CURRENT_LIST_DIR}/../../../shell/tests)
# The program's resources with the dialog's template, whether or not the
# program's script includes it yet (the template is guarded).
set(QV_HALFTONE_TEST_RC ${CMAKE_CURRENT_BINARY_DIR}/halftone_tests.rc)
file(CONFIGURE OUTPUT ${QV_HALFTONE_TEST_RC} CONTENT
"// Made by paint/print/halftone/tests/tests.cmake.
#include \"${CMAKE_CURRENT_LIST_DIR}/../../../resources/qvwand.rc\"
#include \"${CMAKE_CURRENT_LIST_DIR}/../../../resources/halftonedlg.rc\"
")
qv_resources(halftone_tests ${QV_HALFTONE_TEST_RC})
