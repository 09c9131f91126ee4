# The VNX fonts shipped with the paint program, made at build time into
# build/bin/FONTS: bitmap fonts translated from the platform's FNT files
# (themselves made from the freely licensed X11 bitmap fonts of Debian's
# xfonts-base and xfonts-75dpi, see platform/fonts/fonts.cmake), and the
# outline font QV Blocks drawn in outline/blocks.txt.
add_executable(make_font ${CMAKE_CURRENT_LIST_DIR}/make_font.cpp)
target_link_libraries(make_font PRIVATE vnxfont qvplatform)

set(QV_SHIPPED_FONT_DIR ${QV_BIN_DIR}/FONTS)
# XFR name | platform FNT
set(QV_SHIPPED_BITMAP_FONTS
  "HELVR08|helvR08" "HELVR10|helvR10" "HELVR12|helvR12" "HELVR18|helvR18" "HELVR24|helvR24"
  "HELVB10|helvB10" "HELVB12|helvB12" "HELVB18|helvB18"
  "COUR13|courier6x13" "COUR15|courier9x15" "COUR20|courier10x20")
set(QV_SHIPPED_FONTS)
foreach(spec ${QV_SHIPPED_BITMAP_FONTS})
  string(REPLACE "|" ";" fields "${spec}")
  list(GET fields 0 name)
  list(GET fields 1 source)
  set(output ${QV_SHIPPED_FONT_DIR}/${name}.XFR)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QV_SHIPPED_FONT_DIR}
    COMMAND make_font xfr ${output} ${CMAKE_BINARY_DIR}/fonts/${source}.fnt
    DEPENDS make_font qv_builtin_fonts
    COMMENT "Making the VNX font ${name}.XFR"
    VERBATIM)
  list(APPEND QV_SHIPPED_FONTS ${output})
endforeach()
set(QV_BLOCKS_FONT ${QV_SHIPPED_FONT_DIR}/BLOCKS.OTL)
add_custom_command(OUTPUT ${QV_BLOCKS_FONT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QV_SHIPPED_FONT_DIR}
  COMMAND make_font otl ${QV_BLOCKS_FONT} ${CMAKE_CURRENT_LIST_DIR}/outline/blocks.txt
  DEPENDS make_font ${CMAKE_CURRENT_LIST_DIR}/outline/blocks.txt
  COMMENT "Making the VNX outline font BLOCKS.OTL"
  VERBATIM)
list(APPEND QV_SHIPPED_FONTS ${QV_BLOCKS_FONT})
add_custom_target(vnx_fonts ALL DEPENDS ${QV_SHIPPED_FONTS})
