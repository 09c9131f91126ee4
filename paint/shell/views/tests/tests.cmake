# Unit tests of the views: child placement, transforms, fitting, scrolling,
# zoomed rows with the grid, the Window menu texts, and the drawing buffer
# and rendering on real band bitmaps.
qv_test(views_tests
  ${CMAKE_CURRENT_LIST_DIR}/child_place_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_geometry_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zoom_rows_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/views_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../../imagestore/tests/test_program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawing_buffer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_render_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_halftone_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_list_test.cpp
  LIBS qvwand_core)
qv_paint_resources(views_tests)
# The 8-bit images go through the 256-colour driver, loaded at run time.
add_dependencies(views_tests qv381 qv281)

# The screen rendering through the halftone engine, headless on two- and
# sixteen-colour displays: a grey ramp picture made by netpbm, opened by
# the scripts from the build folder, and checks of their snapshots (counts
# of pixels by snapshot_pixels, rectangles of two snapshots compared by
# snapshot_compare).
add_executable(snapshot_compare ${CMAKE_CURRENT_LIST_DIR}/snapshot_compare.cpp)
target_link_libraries(snapshot_compare PRIVATE qv_snapshot_image)
add_test(NAME screen_ramp_picture
  COMMAND sh -c "pgmramp -lr 600 120 | ppmtopcx > HTRAMP.PCX"
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
set_tests_properties(screen_ramp_picture PROPERTIES FIXTURES_SETUP screen_ramp)

qv_script_test(screen_mono qvwand ${CMAKE_CURRENT_LIST_DIR}/screen_mono.script ENV QV_SCREENBITS=1)
set_tests_properties(screen_mono PROPERTIES FIXTURES_REQUIRED screen_ramp FIXTURES_SETUP screen_mono_snapshots)
# Areas of the ramp (screen rectangle = black pixels): at 1:1 image columns
# 0-39 (nearly all black), 280-319 (about half) and 560-599 (nearly none);
# zoomed in by 3 image columns 0-9 and 200-219 (greys 85-93, about 65 %),
# the same under "Diffused".
set(QV_MONO_VIEW 110,63,770,420)
foreach(check
    "one screen_mono_one.png 110,63,149,182=000000>=4500 390,63,429,182=000000>=2100 390,63,429,182=000000<=2700 670,63,709,182=000000<=300"
    "zoomed screen_mono_zoomed.png 110,63,139,422=000000>=10500 710,63,769,422=000000>=13000 710,63,769,422=000000<=15200"
    "diffused screen_mono_diffused.png 110,63,139,422=000000>=10500 710,63,769,422=000000>=13000 710,63,769,422=000000<=15200")
  separate_arguments(words UNIX_COMMAND "${check}")
  list(POP_FRONT words name snapshot)
  add_test(NAME screen_mono_${name} COMMAND snapshot_pixels ${CMAKE_BINARY_DIR}/${snapshot} ${words})
  set_tests_properties(screen_mono_${name} PROPERTIES FIXTURES_REQUIRED screen_mono_snapshots)
endforeach()
# Show Screen centres the picture (at 212, 324) with the same pattern as
# the view; scrolled views equal views painted whole; "Diffused" shows
# another pattern than "Bayer".
foreach(check
    "show same screen_mono_show.png 212,324,811,443 screen_mono_one.png 110,63"
    "scrolled same screen_mono_scrolled.png ${QV_MONO_VIEW} screen_mono_repainted.png 110,63"
    "diffused_scrolled same screen_mono_diffused_scrolled.png ${QV_MONO_VIEW} screen_mono_diffused_repainted.png 110,63"
    "method differ screen_mono_repainted.png ${QV_MONO_VIEW} screen_mono_diffused.png 110,63 5000")
  separate_arguments(words UNIX_COMMAND "${check}")
  list(POP_FRONT words name mode first area second at)
  add_test(NAME screen_mono_${name}
    COMMAND snapshot_compare ${mode} ${CMAKE_BINARY_DIR}/${first} ${area} ${CMAKE_BINARY_DIR}/${second} ${at} ${words})
  set_tests_properties(screen_mono_${name} PROPERTIES FIXTURES_REQUIRED screen_mono_snapshots)
endforeach()

# On sixteen colours each grey is made of the display's greys around it
# (000000, 555555, AAAAAA, FFFFFF): image columns 140-159 (greys 59-67) of
# black and 555555, 366-385 (greys 155-163) mostly of AAAAAA, 580-599 white.
qv_script_test(screen_sixteen qvwand ${CMAKE_CURRENT_LIST_DIR}/screen_sixteen.script ENV QV_SCREENBITS=4)
set_tests_properties(screen_sixteen PROPERTIES FIXTURES_REQUIRED screen_ramp FIXTURES_SETUP screen_sixteen_snapshot)
add_test(NAME screen_sixteen_greys
  COMMAND snapshot_pixels ${CMAKE_BINARY_DIR}/screen_sixteen.png
          250,63,269,182=555555>=1600 250,63,269,182=000000>=400
          476,63,495,182=AAAAAA>=1850 476,63,495,182=555555>=200 476,63,495,182=000000<=0
          690,63,709,182=FFFFFF>=2100 690,63,709,182=000000<=0)
set_tests_properties(screen_sixteen_greys PROPERTIES FIXTURES_REQUIRED screen_sixteen_snapshot)

add_test(NAME views_saves_repaint
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/saves_repaint.sh ${QV_BIN_DIR}/qvwand
          ${CMAKE_BINARY_DIR}/test-config/views_saves_repaint)
set_tests_properties(views_saves_repaint PROPERTIES TIMEOUT 120)
