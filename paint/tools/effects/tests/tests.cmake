# Unit tests of the painting effects: the colour changes and their cached
# tables, Blend, the table mapping on a band bitmap, the gradient ramps.
qv_test(effects_tests
  ${CMAKE_CURRENT_LIST_DIR}/effect_tables_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effect_ops_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../../imagestore/tests/store_fixture.cpp
  LIBS qvwand_core)
qv_paint_resources(effects_tests)

# Brush strokes under the effects on a colour picture (pixel (x, y) at the
# screen's (110 + x, 63 + y)).
qv_script_test(effect_strokes qvwand ${CMAKE_CURRENT_LIST_DIR}/effect_strokes.script)
