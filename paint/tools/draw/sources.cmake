# Drawing on band bitmaps: shapes per band, palette-index access, masked and
# sheared copies, the line stepper, zoomed rendering, DIB transfer.
set(QV_BAND_DRAW_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/band_shapes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_dib.cpp
  ${CMAKE_CURRENT_LIST_DIR}/index_access.cpp
  ${CMAKE_CURRENT_LIST_DIR}/index_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/line_stepper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/masked_copy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zoom_render.cpp)
