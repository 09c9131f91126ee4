# Unit tests of the views: child placement, transforms, fitting, scrolling,
# zoomed rows with the grid, the Window menu texts, and the drawing buffer
# and rendering on real band bitmaps.
qv_test(views_tests
  ${CMAKE_CURRENT_LIST_DIR}/child_place_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_geometry_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zoom_rows_test.cpp
  LIBS qvwand_core)
