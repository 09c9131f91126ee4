# Unit tests of the tool protocol and the toolbox: the toolbox's rules and
# layout, the shared tool settings, the protocol through real windows, and
# the stroke painter on band bitmaps.
qv_test(toolbox_tests
  ${CMAKE_CURRENT_LIST_DIR}/toolbox_rules_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_settings_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_protocol_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../imagestore/tests/store_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stroke_painter_test.cpp
  LIBS qvwand_core)
qv_paint_resources(toolbox_tests)

# Tools chosen by clicking the toolbox, headless; then the button pictures
# in the snapshots: a selected face is inverted (black where the picture is
# white), a disabled one dimmed to light grey.
add_executable(snapshot_pixels ${CMAKE_CURRENT_LIST_DIR}/snapshot_pixels.cpp)
target_link_libraries(snapshot_pixels PRIVATE qv_snapshot_image)
qv_script_test(toolbox_clicks qvwand ${CMAKE_CURRENT_LIST_DIR}/toolbox_clicks.script)
set_tests_properties(toolbox_clicks PROPERTIES FIXTURES_SETUP toolbox_snapshots)

# Face points of the buttons (screen pixels): the unfilled and filled halves
# of the rounded-box button, the line and the brush; under Blend the
# scissors (dimmed) and the brush; the two halves of the box button.
set(QV_ROUND_BOX 31,309)
set(QV_FILLED_ROUND_BOX 50,309)
set(QV_LINE 70,269)
set(QV_BRUSH 70,189)
set(QV_BOX 70,309)
set(QV_FILLED_BOX 89,309)
set(QV_BLEND_SCISSORS 31,69)
set(QV_BLEND_BRUSH 31,161)
set(QV_BLEND_RECTANGLE 70,161)
foreach(check
    "filled ${QV_ROUND_BOX}=FFFFFF ${QV_FILLED_ROUND_BOX}=000000 ${QV_BRUSH}=FFFFFF"
    "dragged ${QV_FILLED_ROUND_BOX}=000000 ${QV_LINE}=FFFFFF"
    "blend ${QV_BLEND_SCISSORS}=C0C0C0 ${QV_BLEND_BRUSH}=000000 ${QV_BLEND_RECTANGLE}=FFFFFF"
    "standard ${QV_BOX}=FFFFFF ${QV_FILLED_BOX}=000000 ${QV_FILLED_ROUND_BOX}=FFFFFF ${QV_BRUSH}=FFFFFF")
  separate_arguments(words UNIX_COMMAND "${check}")
  list(POP_FRONT words name)
  add_test(NAME toolbox_clicks_${name}
    COMMAND snapshot_pixels ${CMAKE_BINARY_DIR}/toolbox_clicks_${name}.png ${words})
  set_tests_properties(toolbox_clicks_${name} PROPERTIES FIXTURES_REQUIRED toolbox_snapshots)
endforeach()

# Brush strokes on a colour picture: the click, points along a fast drag,
# the right button's secondary colour (red), the round brush, the Shift
# stroke along its row (and not on its diagonal), and pixels that no stroke
# touches. The picture's pixel (x, y) is at the screen's
# (110 + x, 63 + y).
qv_script_test(brush_strokes qvwand ${CMAKE_CURRENT_LIST_DIR}/brush_strokes.script)
set_tests_properties(brush_strokes PROPERTIES FIXTURES_SETUP brush_snapshot)
add_test(NAME brush_strokes_pixels
  COMMAND snapshot_pixels ${CMAKE_BINARY_DIR}/brush_strokes.png
          130,83=000000 151,104=000000 190,123=000000 230,143=000000 270,163=000000 309,182=000000
          230,213=FF0000 360,88=000000 360,163=000000 360,243=000000
          310,103=FFFFFF 230,163=FFFFFF 140,83=FFFFFF 210,248=000000 210,220=FFFFFF)
set_tests_properties(brush_strokes_pixels PROPERTIES FIXTURES_REQUIRED brush_snapshot)

# The eraser, the colour eraser, the spray's timer, local undo, and Undo
# after a commit, on a colour picture (pixel (x, y) at screen (110 + x,
# 63 + y)): one spray step at the press and more while held; the erased
# square ends at the pointer; the colour eraser's red; local undo's rows
# 112-120 back to white; the spray after the zoom taken back by Undo, the
# spray before it kept; under Smudge black moved below the band and a white
# area left white.
qv_script_test(freehand_tools qvwand ${CMAKE_CURRENT_LIST_DIR}/freehand_tools.script)
set_tests_properties(freehand_tools PROPERTIES FIXTURES_SETUP freehand_snapshots)
set(QV_SPRAY_SQUARE 255,178,265,188)
foreach(check
    "spray_press ${QV_SPRAY_SQUARE}=000000>=1 ${QV_SPRAY_SQUARE}=000000<=4"
    "spray_held ${QV_SPRAY_SQUARE}=000000>=12"
    "done 160,83=000000 230,81=FFFFFF 230,86=000000 340,83=FF0000 250,175,270,183=000000<=0
          255,184,265,188=000000>=1 165,208,175,218=000000<=0"
    "smudge 155,88,165,92=000000>=1 350,208,370,218=000000<=0 350,208,370,218=FFFFFF>=231")
  separate_arguments(words UNIX_COMMAND "${check}")
  list(POP_FRONT words name)
  add_test(NAME freehand_tools_${name}
    COMMAND snapshot_pixels ${CMAKE_BINARY_DIR}/freehand_tools_${name}.png ${words})
  set_tests_properties(freehand_tools_${name} PROPERTIES FIXTURES_REQUIRED freehand_snapshots)
endforeach()
