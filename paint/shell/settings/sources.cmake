# The settings engine, the settings sections and keys, units and the Set
# Units dialog.
set(QV_SETTINGS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/fixed_point.cpp
  ${CMAKE_CURRENT_LIST_DIR}/halftone_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_places.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_read.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_save.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_values.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_write.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unit_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unit_fields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/units.cpp)
