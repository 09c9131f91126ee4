# The file dialogs: the name rules as unit tests, and the picture dialogs
# driven through the program headless.
qv_test(file_dialog_test ${CMAKE_CURRENT_LIST_DIR}/file_names_test.cpp LIBS qvwand_core)

# The font and palette dialogs' own rules, the dialogs run from their templates.
qv_test(file_dialog_rules_test
  ${CMAKE_CURRENT_LIST_DIR}/../../../shell/tests/shell_test_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_rules_test.cpp
  LIBS qvwand_core)
qv_paint_resources(file_dialog_rules_test)
target_include_directories(file_dialog_rules_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../../../shell/tests)

add_test(NAME file_dialogs_round_trip
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/round_trip.sh ${QV_BIN_DIR}/qvwand
          ${CMAKE_SOURCE_DIR}/samples/SAMPLE.PCX ${CMAKE_BINARY_DIR}/test-config/file_dialogs_round_trip
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(file_dialogs_round_trip PROPERTIES TIMEOUT 120)

# Save Palette and Get Palette through their dialogs, checked in the files
# the program writes after the load.
add_test(NAME file_dialogs_palette
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/palette_dialogs.sh ${QV_BIN_DIR}/qvwand
          ${CMAKE_BINARY_DIR}/test-config/file_dialogs_palette
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(file_dialogs_palette PROPERTIES TIMEOUT 120)
