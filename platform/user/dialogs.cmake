# Sources and tests of the dialog manager and the standard controls.
target_sources(qvplatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/controls/button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls/control_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls/control_common.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls/edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls/edit_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls/listbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controls/static.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs/dialog_create.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs/dialog_items.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs/dialog_modal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs/dialog_navigate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs/dialog_units.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs/dialog_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs/dir_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs/message_beep.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialogs/message_box.cpp
)

qv_test(dialog_manager_test
  ${CMAKE_CURRENT_LIST_DIR}/tests/dialog_modal_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/dialog_keyboard_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/dialog_items_test.cpp)
qv_resources(dialog_manager_test ${CMAKE_CURRENT_LIST_DIR}/tests/dialog_test.rc)

qv_test(control_test
  ${CMAKE_CURRENT_LIST_DIR}/tests/control_button_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/control_edit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/control_listbox_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/control_static_scroll_test.cpp)
qv_test(dialog_message_box_test ${CMAKE_CURRENT_LIST_DIR}/tests/dialog_message_box_test.cpp)
qv_test(dialog_dir_list_test ${CMAKE_CURRENT_LIST_DIR}/tests/dialog_dir_list_test.cpp)
