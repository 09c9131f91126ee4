# The file dialogs: names, the common dialog procedure, the picture, font
# and palette dialogs.
set(QV_FILE_DIALOG_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/file_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/palette_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_dialog.cpp)
