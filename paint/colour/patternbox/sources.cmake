# The pattern box: cell sets, current colours, layout, painting, window.
set(QV_PATTERNBOX_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/cell_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cell_sets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/current_colours.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pattern_box_paint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pattern_box_window.cpp)
