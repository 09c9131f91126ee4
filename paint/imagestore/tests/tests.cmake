# Unit tests of the image store: band geometry, walks and transfers against
# a plain reference, palettes and colour matching, the display-palette paths.
qv_test(imagestore_tests
  ${CMAKE_CURRENT_LIST_DIR}/store_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/band_geometry_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/band_transfer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/palette_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_palette_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/format_dc_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/helpers_test.cpp
  LIBS qvwand_core)
qv_paint_resources(imagestore_tests)
