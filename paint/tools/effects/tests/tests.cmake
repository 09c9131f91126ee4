# Unit tests of the painting effects: the colour changes and their cached
# tables, Blend, the table mapping on a band bitmap, the gradient ramps.
qv_test(effects_tests
  ${CMAKE_CURRENT_LIST_DIR}/effect_tables_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effect_ops_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tile_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effect_buffer_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../../imagestore/tests/store_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../../imagestore/tests/test_program.cpp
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

# The gradient fill on grey and black-and-white band bitmaps, its ramp made
# a window of rows at a time, and the gradient sample.
qv_test(gradient_tests
  ${CMAKE_CURRENT_LIST_DIR}/gradient_fill_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../../imagestore/tests/store_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../../imagestore/tests/test_program.cpp
  LIBS qvwand_core)
qv_paint_resources(gradient_tests)

# GRADDLG run from its template.
qv_test(gradient_dialog_tests
  ${CMAKE_CURRENT_LIST_DIR}/../../../shell/tests/shell_test_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gradient_dialog_test.cpp
  LIBS qvwand_core)
qv_paint_resources(gradient_dialog_tests)
target_include_directories(gradient_dialog_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../../../shell/tests)

# The effect rectangle on a colour picture (pixel (x, y) at the screen's
# (110 + x, 63 + y)): Blend's top and bottom rows kept white, the band's
# edge rows blended inside and not beside the rectangle; Brightness's
# brightened black; Contrast's middle grey over black and white; the tinted
# grey inside it and the grey beside it; Smudge keeping the black pixels'
# number within d / 2 of the rectangle, moving some below the edge, keeping
# the rows out of reach; the Standard filled box's primary border and
# secondary interior, and the small box all primary.
qv_script_test(effect_rect_colour qvwand ${CMAKE_CURRENT_LIST_DIR}/effect_rect_colour.script)
set_tests_properties(effect_rect_colour PROPERTIES FIXTURES_SETUP effect_rect_colour_snapshot)
add_test(NAME effect_rect_colour_pixels
  COMMAND snapshot_pixels ${CMAKE_BINARY_DIR}/effect_rect_colour.png
          140,98=FFFFFF 140,99=3C3C3C 140,123=3C3C3C 140,124=FFFFFF 140,111=000000 175,99=000000
          200,111=3C3C3C 225,111=000000
          260,95=808080 235,111=808080 235,121=000000 255,111=AB80AB 240,105=808080
          296,109,374,137=000000>=1185 296,109,374,137=000000<=1185 300,124,370,127=000000>=1
          296,109,374,115=000000>=553 296,138,374,138=FFFFFF>=79 375,109,375,123=000000>=15
          375,124,375,137=FFFFFF>=14
          135,193=FFD7FF 160,167=FFD7FF 160,171=FFD7FF 160,172=FF0000 160,193=FF0000 195,193=FFFFFF
          215,168=FFD7FF)
set_tests_properties(effect_rect_colour_pixels PROPERTIES FIXTURES_REQUIRED effect_rect_colour_snapshot)

# The effect rectangle on a grey picture, checked in the saved file: Blend's
# 42 on the band's edge rows and its kept borders, Brightness's 63, Contrast's
# 126 and 128, Tint keeping greys, Smudge keeping the number of black and
# white pixels within its reach, the row of all greys untouched.
add_test(NAME effect_rect_grey
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/effect_rect_grey.sh ${QV_BIN_DIR}/qvwand
          ${CMAKE_BINARY_DIR}/test-config/effect_rect_grey
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})

# Undo after the effect rectangle, a drag beyond the paint area and a large
# Blend (pixel (x, y) at the screen's (110 + x, 63 + y)): both Brightness
# rectangles before Undo; the committed one kept and the other taken back
# after it; the Contrast rectangle held to the picture's corner and the
# main window's background around the paint area untouched; the long
# position text on the information line. After the large Blend: its
# interior rows and columns blended, its right column kept, the corner of
# the grey square blended; the information line holds only the short
# " 100% complete".
qv_script_test(effect_rect_undo qvwand ${CMAKE_CURRENT_LIST_DIR}/effect_rect_undo.script)
set_tests_properties(effect_rect_undo PROPERTIES FIXTURES_SETUP effect_rect_undo_snapshots)
foreach(check
    "before 160,111=3C3C3C 335,111=3C3C3C"
    "after 160,111=3C3C3C 335,111=000000 429,262=808080 390,223=808080 389,222=FFFFFF 431,240=C3C3C3
           440,240=C3C3C3 300,280=C3C3C3 140,570,700,585=000000>=100"
    "progress 260,98=D7D7D7 260,99=3C3C3C 260,111=000000 409,98=D7D7D7 409,99=3C3C3C 410,99=000000
              412,98=FFFFFF 390,223=ABABAB 389,223=D7D7D7 140,570,700,585=000000<=0
              24,570,139,585=000000>=100")
  separate_arguments(words UNIX_COMMAND "${check}")
  list(POP_FRONT words name)
  add_test(NAME effect_rect_undo_${name}
    COMMAND snapshot_pixels ${CMAKE_BINARY_DIR}/effect_rect_undo_${name}.png ${words})
  set_tests_properties(effect_rect_undo_${name} PROPERTIES FIXTURES_REQUIRED effect_rect_undo_snapshots)
endforeach()

# Smudge on rectangles, the effects' progress (percentages, the dialog's
# cancel) and the filled box's parts.
qv_test(effect_rect_tests
  ${CMAKE_CURRENT_LIST_DIR}/effect_rect_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effect_buffer_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../../imagestore/tests/store_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../../imagestore/tests/test_program.cpp
  LIBS qvwand_core)
qv_paint_resources(effect_rect_tests)

# The effect rectangle under Gradient on a colour picture (pixel (x, y) at
# the screen's (110 + x, 63 + y)), one rectangle per gradient type: the
# black 3-pixel border; the ramp from red at its start (left, top, edge) to
# white at its end (right, bottom, middle), neither colour in the other
# end's quarter; the pixels outside untouched; the ColorBox sample in
# columns, then in rings; "Building gradient..." on the information line
# (its 539 black pixels in the system font, nothing after it).
qv_script_test(gradient_fill qvwand ${CMAKE_CURRENT_LIST_DIR}/gradient_fill.script)
set_tests_properties(gradient_fill PROPERTIES FIXTURES_SETUP gradient_fill_snapshots)
add_test(NAME gradient_fill_horizontal
  COMMAND snapshot_pixels ${CMAKE_BINARY_DIR}/gradient_fill_horizontal.png
          120,93=000000 122,93=000000 238,93=000000 180,73=000000 180,123=000000
          119,93=FFFFFF 241,93=FFFFFF 180,124=FFFFFF
          123,76,123,120=FF0000>=45 237,76,237,120=FFFFFF>=45
          123,76,150,120=FFFFFF<=0 210,76,237,120=FF0000<=0 180,93=FF8080
          116,510=FF0000 116,556=FF0000 137,533=FF8080 158,533=FFFFFF)
add_test(NAME gradient_fill_vertical_radial
  COMMAND snapshot_pixels ${CMAKE_BINARY_DIR}/gradient_fill_radial.png
          262,100=000000 378,100=000000 320,76=FF0000 320,120=FFFFFF
          263,76,377,85=FFFFFF<=0 263,111,377,120=FF0000<=0
          180,193=FFFFFF 123,193=FF0000 237,193=FF0000 180,146=FF0000 180,240=FF0000
          122,193=000000 180,243=000000 180,244=FFFFFF
          137,508=FF0000 137,558=FF0000 137,533=FFFFFF 137,520=FF8080
          24,570,160,586=000000>=539 24,570,160,586=000000<=539 161,570,700,586=000000<=0)
set_tests_properties(gradient_fill_horizontal gradient_fill_vertical_radial PROPERTIES
  FIXTURES_REQUIRED gradient_fill_snapshots)

# Under Gradient on a black-and-white picture, black secondary to white
# background across 255 pixels: only black and white inside (the two counts
# fill the 255 x 49 interior), the black thinning out from the left end to
# the middle to the right end; the border black.
qv_script_test(gradient_mono qvwand ${CMAKE_CURRENT_LIST_DIR}/gradient_mono.script)
set_tests_properties(gradient_mono PROPERTIES FIXTURES_SETUP gradient_mono_snapshot)
add_test(NAME gradient_mono_pixels
  COMMAND snapshot_pixels ${CMAKE_BINARY_DIR}/gradient_mono.png
          121,74,375,122=000000>=6230 121,74,375,122=FFFFFF>=6265
          121,74,150,122=000000>=1300 233,74,262,122=000000>=600 233,74,262,122=000000<=870
          346,74,375,122=000000<=150 120,74,120,122=000000>=49 121,73,375,73=000000>=255)
set_tests_properties(gradient_mono_pixels PROPERTIES FIXTURES_REQUIRED gradient_mono_snapshot)

# Set Gradient's choice kept on reopening, saved by Save Workspace as
# "GradientType = R" and read back by Open Workspace (the checked radio
# button's dot is black, the others white). The workspace file lives in the
# test's own folder, removed before each run.
set(gradient_settings_folder ${CMAKE_BINARY_DIR}/gradient-settings)
file(MAKE_DIRECTORY ${gradient_settings_folder})
add_test(NAME gradient_settings_clean COMMAND ${CMAKE_COMMAND} -E rm -f ${gradient_settings_folder}/GRADWS.INI)
set_tests_properties(gradient_settings_clean PROPERTIES FIXTURES_SETUP gradient_settings_clean)
qv_script_test(gradient_settings qvwand ${CMAKE_CURRENT_LIST_DIR}/gradient_settings.script)
set_tests_properties(gradient_settings PROPERTIES
  WORKING_DIRECTORY ${gradient_settings_folder}
  FIXTURES_REQUIRED gradient_settings_clean FIXTURES_SETUP gradient_settings_run)
add_test(NAME gradient_settings_file COMMAND grep -q "^GradientType = R" ${gradient_settings_folder}/GRADWS.INI)
add_test(NAME gradient_settings_dialogs
  COMMAND snapshot_pixels ${gradient_settings_folder}/gradient_dialog_radial.png 146,157=FFFFFF 146,183=FFFFFF 146,208=000000)
add_test(NAME gradient_settings_reopened
  COMMAND snapshot_pixels ${gradient_settings_folder}/gradient_dialog_reopened.png 146,157=FFFFFF 146,183=FFFFFF 146,208=000000)
set_tests_properties(gradient_settings_file gradient_settings_dialogs gradient_settings_reopened PROPERTIES
  FIXTURES_REQUIRED gradient_settings_run)

# Get Tile Pattern run from template 9: the typed name, the clipboard
# button enabled by a picture on the clipboard, Cancel.
qv_test(tile_dialog_tests
  ${CMAKE_CURRENT_LIST_DIR}/../../../shell/tests/shell_test_support.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tile_dialog_test.cpp
  LIBS qvwand_core)
qv_paint_resources(tile_dialog_tests)
target_include_directories(tile_dialog_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../../../shell/tests)

# The tile pattern through the program (its mask and tiles on band bitmaps
# are in effects_tests, tile_test.cpp), checked pixel by pixel in saved
# pictures: a tile chosen with Get Tile Pattern and laid by the effect
# rectangle and the line of tiles on a colour picture; a missing tile
# file, chosen by the pattern box's double click, giving its message with
# the clicks ignored; the colour tile loaded again,
# converted, for a black-and-white picture opened after a colour one.
add_test(NAME tile_pattern
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/tile_pattern.sh ${QV_BIN_DIR}/qvwand ${CMAKE_BINARY_DIR}/test-config/tile_pattern
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})

# The effect rectangle's keys: Shift squares the rectangle (its last column
# and row grey, the next ones white); after Escape neither the rectangle of
# the dropped drag nor its rubber outline is left.
qv_script_test(effect_rect_keys qvwand ${CMAKE_CURRENT_LIST_DIR}/effect_rect_keys.script)
set_tests_properties(effect_rect_keys PROPERTIES FIXTURES_SETUP effect_rect_keys_snapshot)
add_test(NAME effect_rect_keys_pixels
  COMMAND snapshot_pixels ${CMAKE_BINARY_DIR}/effect_rect_keys.png
          160,178=808080 161,178=FFFFFF 145,193=808080 145,194=FFFFFF 130,163=808080 130,162=FFFFFF
          210,163=FFFFFF 235,163=FFFFFF 260,213=FFFFFF 230,183=FFFFFF 270,223=FFFFFF)
set_tests_properties(effect_rect_keys_pixels PROPERTIES FIXTURES_REQUIRED effect_rect_keys_snapshot)
# The rubber outline while dragging: exclusive-or white on white is black,
# on the corners and sides and not inside.
add_test(NAME effect_rect_keys_rubber
  COMMAND snapshot_pixels ${CMAKE_BINARY_DIR}/effect_rect_keys_rubber.png
          210,163=000000 210,213=000000 260,188=000000 235,163=000000 235,213=000000 235,188=FFFFFF)
set_tests_properties(effect_rect_keys_rubber PROPERTIES FIXTURES_REQUIRED effect_rect_keys_snapshot)
