# The platform's raster fonts, made at build time from freely licensed
# bitmap fonts of Debian's packages (xfonts-base: public domain misc-fixed
# fonts; xfonts-75dpi: the Adobe 75 dpi fonts under their permissive
# notice): each PCF font becomes BDF (pcf2bdf), then FNT (bdf2fnt), and
# all FNT images are compiled into qvplatform (builtin_fonts.h).
find_program(QV_PCF2BDF pcf2bdf REQUIRED)
set(QV_X11_FONTS /usr/share/fonts/X11)
set(QV_FONT_DIR ${CMAKE_BINARY_DIR}/fonts)
file(MAKE_DIRECTORY ${QV_FONT_DIR})

add_executable(qv_bdf2fnt ${CMAKE_CURRENT_LIST_DIR}/bdf2fnt.cpp)

# Code page 437 for the OEM font, from the X encoding files.
set(QV_CP437 ${QV_FONT_DIR}/ibm-cp437.enc)
add_custom_command(OUTPUT ${QV_CP437}
  COMMAND gzip -dc ${QV_X11_FONTS}/encodings/ibm-cp437.enc.gz > ${QV_CP437}
  DEPENDS ${QV_X11_FONTS}/encodings/ibm-cp437.enc.gz)

# name | source (under X11 fonts) | face | family | charset | FNT version | encoding
set(QV_FONTS
  "system|75dpi/helvB14-ISO8859-1.pcf.gz|System|32|0|3|"
  "fixedsys|misc/8x13-ISO8859-1.pcf.gz|Fixedsys|48|0|3|"
  "terminal|misc/8x13.pcf.gz|Terminal|48|255|2|cp437"
  "courier6x13|misc/6x13-ISO8859-1.pcf.gz|Courier|48|0|2|"
  "courier8x13|misc/8x13-ISO8859-1.pcf.gz|Courier|48|0|2|"
  "courier9x15|misc/9x15-ISO8859-1.pcf.gz|Courier|48|0|2|"
  "courier10x20|misc/10x20-ISO8859-1.pcf.gz|Courier|48|0|2|"
  "helvR08|75dpi/helvR08-ISO8859-1.pcf.gz|Helv|32|0|2|"
  "helvR10|75dpi/helvR10-ISO8859-1.pcf.gz|Helv|32|0|2|"
  "helvR12|75dpi/helvR12-ISO8859-1.pcf.gz|Helv|32|0|2|"
  "helvR14|75dpi/helvR14-ISO8859-1.pcf.gz|Helv|32|0|2|"
  "helvR18|75dpi/helvR18-ISO8859-1.pcf.gz|Helv|32|0|2|"
  "helvR24|75dpi/helvR24-ISO8859-1.pcf.gz|Helv|32|0|2|"
  "helvB08|75dpi/helvB08-ISO8859-1.pcf.gz|Helv|32|0|2|"
  "helvB10|75dpi/helvB10-ISO8859-1.pcf.gz|Helv|32|0|2|"
  "helvB12|75dpi/helvB12-ISO8859-1.pcf.gz|Helv|32|0|2|"
  "helvB18|75dpi/helvB18-ISO8859-1.pcf.gz|Helv|32|0|2|"
  "helvB24|75dpi/helvB24-ISO8859-1.pcf.gz|Helv|32|0|2|"
)

set(QV_FNT_FILES)
set(QV_FONT_NAMES)
foreach(spec ${QV_FONTS})
  string(REPLACE "|" ";" fields "${spec}")
  list(GET fields 0 name)
  list(GET fields 1 source)
  list(GET fields 2 face)
  list(GET fields 3 family)
  list(GET fields 4 charset)
  list(GET fields 5 version)
  list(GET fields 6 encoding)
  set(bdf ${QV_FONT_DIR}/${name}.bdf)
  set(fnt ${QV_FONT_DIR}/${name}.fnt)
  add_custom_command(OUTPUT ${bdf}
    COMMAND ${QV_PCF2BDF} -o ${bdf} ${QV_X11_FONTS}/${source}
    DEPENDS ${QV_X11_FONTS}/${source})
  set(enc_arg)
  set(enc_dep)
  if(encoding STREQUAL "cp437")
    set(enc_arg ${QV_CP437})
    set(enc_dep ${QV_CP437})
  endif()
  add_custom_command(OUTPUT ${fnt}
    COMMAND qv_bdf2fnt convert ${bdf} ${fnt} ${face} ${family} ${charset} ${version} ${enc_arg}
    DEPENDS qv_bdf2fnt ${bdf} ${enc_dep})
  list(APPEND QV_FNT_FILES ${fnt})
  list(APPEND QV_FONT_NAMES ${name})
endforeach()

set(QV_FONT_SOURCE ${QV_FONT_DIR}/builtin_fonts_data.cpp)
add_custom_command(OUTPUT ${QV_FONT_SOURCE}
  COMMAND qv_bdf2fnt embed ${QV_FONT_SOURCE} ${QV_FNT_FILES}
  DEPENDS qv_bdf2fnt ${QV_FNT_FILES})
# The rule lives in this folder; a target here runs it before qvplatform,
# which is defined elsewhere, compiles the result.
add_custom_target(qv_builtin_fonts DEPENDS ${QV_FONT_SOURCE})
set_source_files_properties(${QV_FONT_SOURCE} DIRECTORY ${CMAKE_SOURCE_DIR}/platform PROPERTIES GENERATED TRUE)
add_dependencies(qvplatform qv_builtin_fonts)
target_sources(qvplatform PRIVATE ${QV_FONT_SOURCE})
target_include_directories(qvplatform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../gdi/text)
