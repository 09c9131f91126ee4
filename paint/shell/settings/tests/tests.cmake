# Unit tests of the settings: the engine, the sections and keys, saving
# without losing the old file, the units and the Set Units dialog.
qv_test(paint_settings_test
  ${CMAKE_CURRENT_LIST_DIR}/settings_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_text_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_save_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_sections_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/units_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../tests/shell_test_support.cpp
  LIBS qvwand_core)
target_include_directories(paint_settings_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../../tests)
qv_paint_resources(paint_settings_test)
