# Unit tests of the views: child placement, transforms, fitting, scrolling,
# zoomed rows with the grid, the Window menu texts, and the drawing buffer
# and rendering on real band bitmaps.
qv_test(views_tests
  ${CMAKE_CURRENT_LIST_DIR}/child_place_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_geometry_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zoom_rows_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/views_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawing_buffer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_render_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_list_test.cpp
  LIBS qvwand_core)
qv_paint_resources(views_tests)
# The 8-bit images go through the 256-colour driver, loaded at run time.
add_dependencies(views_tests qv381 qv281)
