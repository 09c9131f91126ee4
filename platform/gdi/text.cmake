# GDI text: the built-in raster fonts, font selection, text output and
# measurement, and their tests.
set(QV_GDI_TEXT_DIR ${CMAKE_CURRENT_LIST_DIR})

include(${QV_GDI_TEXT_DIR}/../fonts/fonts.cmake)

target_sources(qvplatform PRIVATE
  ${QV_GDI_TEXT_DIR}/text/fnt_font.cpp
  ${QV_GDI_TEXT_DIR}/text/font_synth.cpp
  ${QV_GDI_TEXT_DIR}/text/font_catalog.cpp
  ${QV_GDI_TEXT_DIR}/text/text_layout.cpp
  ${QV_GDI_TEXT_DIR}/text/fonts_api.cpp
  ${QV_GDI_TEXT_DIR}/text/text_out.cpp
  ${QV_GDI_TEXT_DIR}/text/draw_text.cpp
)

qv_test(text_font_test ${QV_GDI_TEXT_DIR}/tests/text_font_test.cpp)
target_include_directories(text_font_test PRIVATE ${QV_GDI_TEXT_DIR}/text)
string(REPLACE ";" "," QV_FONT_NAME_LIST "${QV_FONT_NAMES}")
target_compile_definitions(text_font_test PRIVATE
  QV_FONT_DIR="${QV_FONT_DIR}" QV_FONT_NAME_LIST="${QV_FONT_NAME_LIST}")

qv_test(text_out_test ${QV_GDI_TEXT_DIR}/tests/text_out_test.cpp)
target_include_directories(text_out_test PRIVATE ${QV_GDI_TEXT_DIR} ${QV_GDI_TEXT_DIR}/text)
