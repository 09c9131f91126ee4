# Unit tests of the font formats, the row codec and the translations.
qv_test(vnxfont_tests
  ${CMAKE_CURRENT_LIST_DIR}/font_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/row_codec_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fon_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/independent_tools_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/translate_test.cpp
  LIBS vnxfont)

# The paint program's font loading and Font menu, compiled against the
# paint program's core. Once the paint program takes QV_TEXT_SOURCES into
# qvwand_core itself, its own copy is used.
if(TARGET qvwand_core)
  get_target_property(QV_CORE_SOURCES qvwand_core SOURCES)
  list(GET QV_FONT_MENU_SOURCES 0 QV_FIRST_MENU_SOURCE)
  set(QV_MENU_TEST_SOURCES)
  if(NOT QV_FIRST_MENU_SOURCE IN_LIST QV_CORE_SOURCES)
    set(QV_MENU_TEST_SOURCES ${QV_FONT_MENU_SOURCES})
  endif()
  qv_test(font_menu_tests
    ${QV_MENU_TEST_SOURCES}
    ${CMAKE_CURRENT_LIST_DIR}/font_menu_test.cpp
    LIBS qvwand_core vnxfont)
  target_include_directories(font_menu_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
  target_compile_definitions(font_menu_tests PRIVATE QV_SHIPPED_FONTS="${QV_BIN_DIR}/FONTS")
  add_dependencies(font_menu_tests vnx_fonts)
endif()

# The Font menu of the paint program, driven headless in the folder of the
# shipped fonts: fonts chosen with Select Font File, and the four named by
# Font1-Font4 of a QVWAND.INI put into the test's configuration folder.
qv_script_test(paint_font_menu_added qvwand ${CMAKE_CURRENT_LIST_DIR}/font_menu_added.script)
set_tests_properties(paint_font_menu_added PROPERTIES WORKING_DIRECTORY ${QV_BIN_DIR}/FONTS)
set(paint_font_menu_settings_config ${CMAKE_BINARY_DIR}/test-config/paint_font_menu_settings)
file(MAKE_DIRECTORY ${paint_font_menu_settings_config})
add_test(NAME paint_font_menu_settings_file
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/font_menu_settings.ini
          ${paint_font_menu_settings_config}/QVWAND.INI)
set_tests_properties(paint_font_menu_settings_file PROPERTIES FIXTURES_SETUP paint_font_menu_settings_file)
qv_script_test(paint_font_menu_settings qvwand ${CMAKE_CURRENT_LIST_DIR}/font_menu_settings.script)
set_tests_properties(paint_font_menu_settings PROPERTIES
  WORKING_DIRECTORY ${QV_BIN_DIR}/FONTS FIXTURES_REQUIRED paint_font_menu_settings_file)
