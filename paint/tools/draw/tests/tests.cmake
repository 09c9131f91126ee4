# Unit tests of drawing on band bitmaps: every primitive across band and
# strip boundaries against one plain bitmap, index access in every format,
# the line stepper's symmetry, zoomed rendering pixels.
qv_test(band_draw_tests
  ${CMAKE_CURRENT_LIST_DIR}/../../../imagestore/tests/store_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../../imagestore/tests/test_program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/draw_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/band_shapes_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/index_access_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/line_stepper_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/copies_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zoom_render_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_dib_test.cpp
  LIBS qvwand_core)
qv_paint_resources(band_draw_tests)
# 8-bit bitmaps go through the 256-colour driver and DIB transfers through
# the extension libraries, all loaded at run time.
add_dependencies(band_draw_tests qv381 qv281 qv2 qv3)
