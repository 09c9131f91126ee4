# Unit tests of the font formats, the row codec and the translations.
qv_test(vnxfont_tests
  ${CMAKE_CURRENT_LIST_DIR}/font_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/row_codec_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fon_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/independent_tools_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/translate_test.cpp
  LIBS vnxfont)
