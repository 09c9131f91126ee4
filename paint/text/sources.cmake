# paint/text: the VNX font formats, the row codec and the translations
# (QV_VNXFONT_SOURCES, built once more as the static library vnxfont that
# FONTXLAT links), and the paint program's font loading and Font menu.
# QV_TEXT_SOURCES holds them all for the paint program.
set(QV_VNXFONT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/fnt_to_xfr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fon_build.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fon_extract.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_io.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/outline_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/row_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/row_encoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xfr_to_fnt.cpp)
set(QV_FONT_MENU_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/font_load.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_menu.cpp)
set(QV_TEXT_SOURCES ${QV_VNXFONT_SOURCES} ${QV_FONT_MENU_SOURCES})

# Included by the paint program and by FONTXLAT; the library is made once.
if(NOT TARGET vnxfont)
  add_library(vnxfont STATIC ${QV_VNXFONT_SOURCES})
  target_include_directories(vnxfont PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(vnxfont PUBLIC qvplatform)
endif()
