# The file dialogs: the name rules as unit tests, and the picture dialogs
# driven through the program headless.
qv_test(file_dialog_test ${CMAKE_CURRENT_LIST_DIR}/file_names_test.cpp LIBS qvwand_core)

add_test(NAME file_dialogs_round_trip
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/round_trip.sh ${QV_BIN_DIR}/qvwand
          ${CMAKE_SOURCE_DIR}/samples/SAMPLE.PCX ${CMAKE_BINARY_DIR}/test-config/file_dialogs_round_trip
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(file_dialogs_round_trip PROPERTIES TIMEOUT 120)
