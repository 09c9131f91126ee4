# The tool protocol and the toolbox (paint/tools/, without draw/).
set(QV_TOOLS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/line_constraint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/snap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolbox_draw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolbox_effect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolbox_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolbox_records.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolbox_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/width_box.cpp)
