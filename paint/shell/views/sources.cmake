# The views: view records, child placement, the paint area, drawing buffer,
# scrolling, zoom, the window list and Show Screen.
set(QV_VIEWS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/child_place.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawing_buffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paint_area.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paint_area_fit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/script_points.cpp
  ${CMAKE_CURRENT_LIST_DIR}/show_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_halftone.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_render.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_transforms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zoom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zoom_rows.cpp)
