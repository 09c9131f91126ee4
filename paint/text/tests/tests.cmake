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
