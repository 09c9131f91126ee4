# Unit tests of the painting effects: the colour changes and their cached
# tables, Blend, the table mapping on a band bitmap, the gradient ramps.
qv_test(effects_tests
  ${CMAKE_CURRENT_LIST_DIR}/effect_tables_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effect_ops_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../../imagestore/tests/store_fixture.cpp
  LIBS qvwand_core)
qv_paint_resources(effects_tests)

# Brush strokes under the effects on a colour picture (pixel (x, y) at the
# screen's (110 + x, 63 + y)): Blend's light and dark greys on the two rows
# of the band's edge and the edge kept beyond the stroke; the white level's
# brightened black; the lowest contrast's middle grey; the tinted grey; the
# black between the strokes and the white below.
qv_script_test(effect_strokes qvwand ${CMAKE_CURRENT_LIST_DIR}/effect_strokes.script)
set_tests_properties(effect_strokes PROPERTIES FIXTURES_SETUP effect_snapshot)
add_test(NAME effect_strokes_pixels
  COMMAND snapshot_pixels ${CMAKE_BINARY_DIR}/effect_strokes.png
          210,98=C3C3C3 210,99=545454 390,98=FFFFFF 390,99=000000
          300,110=3C3C3C 215,110=808080 150,110=AB80AB 250,110=000000 200,200=FFFFFF)
set_tests_properties(effect_strokes_pixels PROPERTIES FIXTURES_REQUIRED effect_snapshot)
