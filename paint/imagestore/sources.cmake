# The image store: image slots, band bitmaps, format DCs, palettes.
set(QV_IMAGESTORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/band_bitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/band_blit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/band_walk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/byte_blocks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colourspace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/default_colours.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_palette.cpp
  ${CMAKE_CURRENT_LIST_DIR}/format_dc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_slots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/palette_block.cpp
  ${CMAKE_CURRENT_LIST_DIR}/palette_match.cpp
  ${CMAKE_CURRENT_LIST_DIR}/path_helpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rect_helpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vm.cpp)
