#!/usr/bin/env bash
# Round trips through QVWAND itself, headless: a black-and-white, a grey and
# a palette picture of odd widths (13, 601 and 31) are saved through the
# Save As dialog with each format radio (110 PCX, 111 compressed TIFF, 112
# uncompressed TIFF), each file is opened again through the Open dialog and
# saved once more with the same radio, and the two files must be identical. Compressed TIFF is
# PackBits for a black-and-white picture and LZW for the others; no dialog
# choice writes PackBits for 8-bit pictures. Every file is also read by
# netpbm, libtiff (tiffinfo -D, tiff2rgba, tiffcp) and ImageMagick, which
# must show the original's pixels.
# Usage: formats_through_program.sh QVWAND CONFIG_DIR
set -euo pipefail
program=$1 config=$2
source "$(dirname "$0")/../../../platform/testing/headless_test.sh" "$config"
source "$(dirname "$0")/test_pictures.sh"

# The pictures, as netpbm files and as the files the program opens.
make_bw_picture
# Wide and busy enough for LZW codes of every width, and a last strip of one row.
awk 'BEGIN { print "P2"; print "601 17"; print 255
  for (y = 0; y < 17; y++) { for (x = 0; x < 601; x++) printf "%d ", (x * x * 7 + y * 13 + int(x / 3)) % 256; print "" } }' > grey.pgm
ppmtoppm < grey.pgm > grey.ppm
pnmtotiff -minisblack grey.pgm > GREY.TIF 2>/dev/null
{ echo P3; echo 31 5; echo 255
  for y in $(seq 0 4); do for x in $(seq 0 30); do
    printf '%d %d %d ' $(( (x * 37) % 256 )) $(( (y * 61 + x) % 256 )) $(( (x * y * 13) % 256 )); done; echo; done
} > colour.ppm
ppmtoppm < colour.ppm > palette.ppm
ppmtopcx -8bit palette.ppm > PAL.PCX 2>/dev/null

# Checks that every tool shows FILE as the picture REFERENCE.ppm.
same() { ppmtoppm | cmp -s - "$1" || fail "$2 shows $3 differently from $1"; }
check_tools() {
  local file=$1 reference=$2
  case $file in
  *.PCX)
    pcxtoppm "$file" | same "$reference" pcxtoppm "$file"
    # ImageMagick reads 1-bit PCX inverted against the header's colour map.
    [ "$reference" = bw.ppm ] || convert "$file" -depth 8 ppm:- | same "$reference" ImageMagick "$file"
    ;;
  *.TIF)
    ! tiffinfo -D "$file" 2>&1 | grep -q -i -E 'error|warning' || fail "tiffinfo -D complains about $file"
    tiff2rgba "$file" rgba.tif
    tifftopnm rgba.tif 2>/dev/null | same "$reference" tiff2rgba "$file"
    tiffcp -c none "$file" plain.tif
    tifftopnm plain.tif 2>/dev/null | same "$reference" tiffcp "$file"
    convert "$file" -depth 8 ppm:- | same "$reference" ImageMagick "$file"
    ;;
  esac
}

# The steps that answer the load question of a black-and-white picture.
keep_bw="expect The image is Black && White.
click 102
click 1"

# kind, file it starts from, netpbm reference, load answers
while read -r kind start reference answers; do
  [ "$answers" = keep ] && answer=$keep_bw || answer=""
  steps="$answer
expect-title $start
"
  for radio in 110 111 112; do
    steps+="menu 104
expect Save a Picture to Disk
click $radio
set 106 $kind$radio
click 1
"
  done
  for radio in 110 111 112; do
    extension=$([ $radio = 110 ] && echo PCX || echo TIF)
    steps+="menu 102
expect Load a Picture from Disk
set 106 $kind$radio.$extension
click 1
$answer
expect-title $kind$radio.$extension
menu 104
click $radio
set 106 ${kind}B$radio
click 1
menu 106
"
  done
  printf '%s\nquit\n' "$steps" > "$kind.script"
  "$program" --headless --script "$kind.script" "$start" || fail "the $kind run failed"
  for radio in 110 111 112; do
    extension=$([ $radio = 110 ] && echo PCX || echo TIF)
    first=$kind$radio.$extension second=${kind}B$radio.$extension
    cmp -s "$first" "$second" || fail "$first read back differently: $second differs"
    check_tools "$first" "$reference"
  done
done <<LIST
BW BW.PCX bw.ppm keep
GREY GREY.TIF grey.ppm none
PAL PAL.PCX palette.ppm none
LIST

# The compressions the radios chose.
tiffinfo BW111.TIF | grep -q "Compression Scheme: PackBits" || fail "BW111.TIF is not PackBits"
tiffinfo BW111.TIF | grep -q "Bits/Sample: 1" || fail "BW111.TIF is not 1 bit"
for kind in GREY PAL; do
  tiffinfo $kind"111.TIF" | grep -q "Compression Scheme: LZW" || fail "$kind""111.TIF is not LZW"
done
for kind in BW GREY PAL; do
  tiffinfo $kind"112.TIF" | grep -q "Compression Scheme: None" || fail "$kind""112.TIF is compressed"
done
tiffinfo GREY112.TIF | grep -q "min-is-black" || fail "the grey picture is not written as grey"
tiffinfo PAL112.TIF | grep -q "palette color" || fail "the palette picture has no colour map"
