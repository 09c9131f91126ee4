# Unit tests of the tool protocol and the toolbox: the toolbox's rules and
# layout, the shared tool settings, the protocol through real windows, and
# the stroke painter on band bitmaps.
qv_test(toolbox_tests
  ${CMAKE_CURRENT_LIST_DIR}/toolbox_rules_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_settings_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_protocol_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../imagestore/tests/store_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../imagestore/tests/test_program.cpp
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

# Every brush shape's footprint at width 9 (pixel counts in boxes around
# each click: circle 61, square 81, diamond 40, the bars 9, the diagonals 18
# with "/" rising and "\" falling), the square at aspect 2.0 (18 x 9) and the
# circle at 0.5 (4 x 9, 28 pixels), one pixel at width 1, a circle 40 across;
# each shape's one-move drag over 140 rows unbroken along its centre column,
# and the circle's and the diamond's one-move diagonals unbroken. The same
# strokes on a black-and-white, a grey and a colour picture (the script
# written once per kind, with the kind's radio button of the New dialog).
set(QV_SHAPE_CHECKS
    125,78,135,88=000000>=61 125,78,135,88=000000<=61 126,79=FFFFFF 130,79=000000 126,83=000000
    145,78,155,88=000000>=81 145,78,155,88=000000<=81 146,79=000000 154,87=000000
    165,78,175,88=000000>=40 165,78,175,88=000000<=40 166,79=FFFFFF 170,83=000000
    184,82,196,84=000000>=9 184,82,196,84=000000<=9 186,83=000000 194,83=000000
    209,77,211,89=000000>=9 209,77,211,89=000000<=9 210,79=000000 210,87=000000
    224,77,238,90=000000>=18 224,77,238,90=000000<=18 234,79=000000 226,79=FFFFFF
    244,76,258,90=000000>=18 244,76,258,90=000000<=18 246,79=000000 254,79=FFFFFF
    280,78,299,88=000000>=162 280,78,299,88=000000<=162 281,79=000000 298,87=000000
    327,77,334,89=000000>=28 327,77,334,89=000000<=28
    355,78,365,88=000000>=1 355,78,365,88=000000<=1 360,83=000000
    380,123=000000 419,123=000000 379,123=FFFFFF 420,123=FFFFFF 400,103=000000 400,102=FFFFFF
    400,142=000000 400,143=FFFFFF 381,104=FFFFFF 379,102,420,143=000000>=1180 379,102,420,143=000000<=1260
    290,133=000000 310,153=000000 330,173=000000 350,193=000000 312,151=000000 317,146=FFFFFF
    300,183=000000 320,203=000000 340,223=000000 322,201=000000 327,196=FFFFFF)
foreach(x 130 150 170 190 210 230 250)
  list(APPEND QV_SHAPE_CHECKS ${x},118,${x},248=000000>=131)
endforeach()
file(READ ${CMAKE_CURRENT_LIST_DIR}/brush_shapes.script QV_SHAPES_SCRIPT)
foreach(kind "bw 120" "grey 121" "colour 122")
  separate_arguments(kind UNIX_COMMAND "${kind}")
  list(GET kind 0 name)
  list(GET kind 1 radio)
  string(REPLACE "click 122" "click ${radio}" script "${QV_SHAPES_SCRIPT}")
  string(REPLACE "brush_shapes.png" "brush_shapes_${name}.png" script "${script}")
  file(WRITE ${CMAKE_BINARY_DIR}/brush_shapes_${name}.script "${script}")
  qv_script_test(brush_shapes_${name} qvwand ${CMAKE_BINARY_DIR}/brush_shapes_${name}.script)
  set_tests_properties(brush_shapes_${name} PROPERTIES FIXTURES_SETUP brush_shapes_${name}_snapshot)
  add_test(NAME brush_shapes_${name}_pixels
    COMMAND snapshot_pixels ${CMAKE_BINARY_DIR}/brush_shapes_${name}.png ${QV_SHAPE_CHECKS})
  set_tests_properties(brush_shapes_${name}_pixels PROPERTIES FIXTURES_REQUIRED brush_shapes_${name}_snapshot)
endforeach()

# Local undo on a grey picture: exactly the 5 x 5 squares at the pointer's
# positions come back white (x - 4 .. x, y .. y + 4), nothing between them
# nor over the committed band; Undo then discards the uncommitted band and
# keeps the committed one; bands painted right after leaving local undo
# are committed by the next zoom and stay; the grey picture's pattern box
# shows no red or cyan cells (the display's own entries) for its darkest
# and lightest greys (pixel (x, y) at screen (110 + x, 63 + y)).
qv_script_test(local_undo qvwand ${CMAKE_CURRENT_LIST_DIR}/local_undo.script)
set_tests_properties(local_undo PROPERTIES FIXTURES_SETUP local_undo_snapshots)
foreach(check
    "squares 205,140,211,146=FFFFFF>=25 205,140,211,146=FFFFFF<=25 206,141=FFFFFF 210,145=FFFFFF
             305,140,371,146=FFFFFF>=75 305,140,371,146=FFFFFF<=75 323,143=000000 353,143=000000
             260,99,310,107=000000>=459"
    "undone 125,139,415,147=000000<=0 125,95,415,111=000000>=2601 125,95,415,111=000000<=2601"
    "kept 130,179,410,187=000000>=2529 130,219,410,227=000000>=2529
          168,504,776,563=FF0000<=0 168,504,776,563=00FFFF<=0 168,504,776,563=800000<=0")
  separate_arguments(words UNIX_COMMAND "${check}")
  list(POP_FRONT words name)
  add_test(NAME local_undo_${name}
    COMMAND snapshot_pixels ${CMAKE_BINARY_DIR}/local_undo_${name}.png ${words})
  set_tests_properties(local_undo_${name} PROPERTIES FIXTURES_REQUIRED local_undo_snapshots)
endforeach()

# The freehand tools on a black-and-white picture: the grey band made of
# black and white dots, the grey spray's dots; the colour eraser's squares white in the black band
# (rows 22-30 of it, ending at each pointer position); the eraser's 18 x 9
# hole at aspect 2.0; and with black as primary and secondary colour the
# replace in the whole view leaves the black band black.
qv_script_test(bw_tools qvwand ${CMAKE_CURRENT_LIST_DIR}/bw_tools.script)
set_tests_properties(bw_tools PROPERTIES FIXTURES_SETUP bw_tools_snapshot)
add_test(NAME bw_tools_pixels
  COMMAND snapshot_pixels ${CMAKE_BINARY_DIR}/bw_tools.png
          130,126,409,140=000000>=2000 130,126,409,140=FFFFFF>=400 263,206,277,220=000000>=5
          302,89,370,93=000000<=0 302,94,370,97=000000>=276 301,89=000000 371,89=000000
          191,89,210,97=000000>=18 191,89,210,97=000000<=18 192,89=FFFFFF 209,97=FFFFFF
          130,89,180,97=000000>=459 150,200=FFFFFF)
set_tests_properties(bw_tools_pixels PROPERTIES FIXTURES_REQUIRED bw_tools_snapshot)

# The spray's and the smudge's timer: each snapshot compared with the one
# before it around the pointer (one step at the press of at most 20 dots,
# none before 70 ms, one at 70, none until 120, one at 120, one at 170
# after a press and release of the right button, none after the release);
# the right button's red dots; the smudge's black moved above the band's
# upper edge (screen row 213); the dots of each shape (diameter 41) kept
# inside the circle and the diamond, on the row, the column and the
# diagonals.
qv_script_test(spray_timer qvwand ${CMAKE_CURRENT_LIST_DIR}/spray_timer.script)
set_tests_properties(spray_timer PROPERTIES FIXTURES_SETUP spray_timer_snapshots)
set(QV_SPRAY_BOX 249,142,291,184)
set(QV_SMUDGE_BOX 148,201,192,245)
foreach(check
    "spray_timer_0 ${QV_SPRAY_BOX}=000000>=1 ${QV_SPRAY_BOX}=000000<=20"
    "spray_timer_60 ${QV_SPRAY_BOX}==spray_timer_0"
    "spray_timer_70 ${QV_SPRAY_BOX}!=spray_timer_60"
    "spray_timer_110 ${QV_SPRAY_BOX}==spray_timer_70"
    "spray_timer_120 ${QV_SPRAY_BOX}!=spray_timer_110"
    "spray_timer_170 ${QV_SPRAY_BOX}!=spray_timer_120"
    "spray_timer_up ${QV_SPRAY_BOX}==spray_timer_170"
    "smudge_timer_60 ${QV_SMUDGE_BOX}==smudge_timer_0"
    "smudge_timer_70 ${QV_SMUDGE_BOX}!=smudge_timer_60"
    "smudge_timer_110 ${QV_SMUDGE_BOX}==smudge_timer_70"
    "smudge_timer_120 ${QV_SMUDGE_BOX}!=smudge_timer_110"
    "spray_timer_done 345,100,428,140=FF0000>=10 345,100,428,140=000000<=0 148,201,192,212=000000>=1
                      120,73,160,113=000000>=20 120,73,125,78=000000<=0 155,73,160,78=000000<=0
                      120,108,125,113=000000<=0 155,108,160,113=000000<=0
                      165,73,205,113=000000>=20 165,73,174,82=000000<=0 196,73,205,82=000000<=0
                      165,104,174,113=000000<=0 196,104,205,113=000000<=0
                      210,93,250,93=000000>=5 210,73,250,92=000000<=0 210,94,250,113=000000<=0
                      275,73,275,113=000000>=5 255,73,274,113=000000<=0 276,73,295,113=000000<=0
                      321,73,340,92=000000>=1 300,73,319,92=000000<=0 321,94,340,113=000000<=0
                      320,163,339,182=000000>=1 341,163,360,182=000000<=0 320,184,339,203=000000<=0")
  separate_arguments(words UNIX_COMMAND "${check}")
  list(POP_FRONT words name)
  list(TRANSFORM words REPLACE "([=!]=)(.*)" "\\1${CMAKE_BINARY_DIR}/\\2.png")
  add_test(NAME ${name}
    COMMAND snapshot_pixels ${CMAKE_BINARY_DIR}/${name}.png ${words})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED spray_timer_snapshots)
endforeach()

# Bad values in the width box and the width, aspect and brush-shape dialogs
# get their messages and leave width 7, aspect 1.0 and the square (a click
# paints 49 pixels); the biggest brush, eraser, colour eraser, spray and
# local undo over the picture's corners and out of the window, at 1:1 and
# zoomed in, paint the corners and nothing beside or below the picture.
qv_script_test(tool_bad_input qvwand ${CMAKE_CURRENT_LIST_DIR}/tool_bad_input.script)
set_tests_properties(tool_bad_input PROPERTIES FIXTURES_SETUP tool_bad_input_snapshot)
add_test(NAME tool_bad_input_pixels
  COMMAND snapshot_pixels ${CMAKE_BINARY_DIR}/tool_bad_input.png
          355,98,365,108=000000>=49 355,98,365,108=000000<=49 357,100=000000 363,106=000000
          429,262=000000 110,262=000000 429,63=000000 110,63=000000
          432,63,700,300=000000<=0 110,265,430,490=000000<=0)
set_tests_properties(tool_bad_input_pixels PROPERTIES FIXTURES_REQUIRED tool_bad_input_snapshot)

# Replacing a colour by itself in the whole view changes nothing and leaves
# the picture unmodified: quitting asks no question.
qv_script_test(colour_replace_same qvwand ${CMAKE_CURRENT_LIST_DIR}/colour_replace_same.script)
