# The tool protocol and the toolbox (paint/tools/, without draw/).
set(QV_TOOLS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/aspect_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/brush_shape_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/brush_tool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colour_replace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/decimal_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effect_rect_tool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/eraser_tool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/line_constraint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rubber_drag.cpp
  ${CMAKE_CURRENT_LIST_DIR}/snap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/spray_tool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stroke_painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tile_line_tool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolbox_draw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolbox_effect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolbox_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolbox_records.cpp
  ${CMAKE_CURRENT_LIST_DIR}/toolbox_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/width_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/width_dialog.cpp)

# The button pictures, the width icon and the tool cursors are drawn from
# their designs at build time; the resource script of QVWAND includes
# QV_TOOL_PICTURES_RC, made by the target qvwand_tool_pictures.
set(QV_TOOL_DESIGNS ${CMAKE_CURRENT_LIST_DIR}/../resources/tools/designs.txt)
set(QV_TOOL_PICTURES_DIR ${CMAKE_CURRENT_BINARY_DIR}/tool_pictures)
set(QV_TOOL_PICTURES_RC ${QV_TOOL_PICTURES_DIR}/tool_pictures.rc)
add_executable(draw_tool_pictures ${CMAKE_CURRENT_LIST_DIR}/../resources/tools/draw_tool_pictures.cpp)
add_custom_command(
  OUTPUT ${QV_TOOL_PICTURES_RC}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QV_TOOL_PICTURES_DIR}
  COMMAND draw_tool_pictures ${QV_TOOL_DESIGNS} ${QV_TOOL_PICTURES_DIR}
  COMMAND picture_to_icon --list ${QV_TOOL_PICTURES_DIR}/pictures.list
  COMMAND ${CMAKE_COMMAND} -E rename ${QV_TOOL_PICTURES_RC}.new ${QV_TOOL_PICTURES_RC}
  DEPENDS draw_tool_pictures picture_to_icon ${QV_TOOL_DESIGNS}
  COMMENT "Drawing the toolbox pictures and tool cursors"
  VERBATIM)
add_custom_target(qvwand_tool_pictures DEPENDS ${QV_TOOL_PICTURES_RC})
