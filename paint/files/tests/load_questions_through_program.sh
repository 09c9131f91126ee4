#!/usr/bin/env bash
# The load questions through QVWAND itself, headless: a black-and-white
# picture opened with File Open (102) and "Convert to color" (103) becomes an
# 8-bit picture of the same black and white in the default colours of a new
# colour image (white at entry 255); opened with "Keep as b/w" (102) it
# stays 1 bit. A 16-colour picture asks dialog 33, whose Halftone button
# (120) opens the Halftone Options and whose Help buttons leave the
# questions open. Both saved with Save As (104) as PCX and checked by netpbm;
# the converted picture's snapshot shows its black and white.
# Usage: load_questions_through_program.sh QVWAND SNAPSHOT_PIXELS CONFIG_DIR
set -euo pipefail
program=$1 pixels=$2 config=$3
source "$(dirname "$0")/../../../platform/testing/headless_test.sh" "$config"
source "$(dirname "$0")/test_pictures.sh"

make_bw_picture
{ echo P3; echo 17 6; echo 255
  for y in $(seq 0 5); do for x in $(seq 0 16); do
    i=$(( (x + y * 5) % 16 )); printf '%d %d %d ' $(( i * 17 )) $(( 255 - i * 9 )) $(( i * 80 % 256 )); done; echo; done
} > few.plain
ppmtoppm < few.plain > few.ppm
ppmtopcx -packed few.ppm > FEW.PCX 2>/dev/null

open_with() {  # FILE, then the steps that answer its question
  printf 'menu 102\nexpect Load a Picture from Disk\nset 106 %s\nclick 1\n%s\nexpect-title %s\n' "$1" "$2" "$1"
}
save_as() {  # NAME
  printf 'menu 104\nexpect Save a Picture to Disk\nclick 110\nset 106 %s\nclick 1\n' "$1"
}
{
  printf 'expect Create a New Picture\nclick 122\nclick 1\n'
  open_with BW.PCX "expect The image is Black && White.
click 10
expect Convert to &color
click 103
click 1"
  printf 'snapshot %s/conv.png\n' "$work"
  save_as CONV
  open_with BW.PCX "expect The image is Black && White.
click 102
click 1"
  save_as KEPT
  open_with FEW.PCX "expect The picture has a different number of colors from the display.
click 120
expect Halftone Options
click 1
click 10
expect Create &optimized palette
click 1"
  save_as WIDE
  printf 'quit\n'
} > questions.script
"$program" --headless --script questions.script || fail "the run failed"

bits() { od -An -tu1 -j3 -N1 "$1" | tr -d ' '; }
for name in CONV KEPT; do
  pcxtoppm $name.PCX | cmp -s - bw.ppm || fail "$name.PCX does not show the black-and-white picture"
done
[ "$(bits CONV.PCX)" = 8 ] || fail "Convert to color saved $(bits CONV.PCX) bits"
[ "$(bits KEPT.PCX)" = 1 ] || fail "Keep as b/w saved $(bits KEPT.PCX) bits"
# The default colours of a new colour image: black, (85, 0, 0), (128, 0, 0) first, white last.
size=$(stat -c %s CONV.PCX)
[ "$(od -An -tu1 -j$((size - 768)) -N9 CONV.PCX | tr -s ' ')" = " 0 0 0 85 0 0 128 0 0" ] &&
  [ "$(od -An -tu1 -j$((size - 3)) -N3 CONV.PCX | tr -s ' ')" = " 255 255 255" ] ||
  fail "CONV.PCX's palette is not the default colours"
# Picture pixel (x, y) is at screen (110 + x, 63 + y): (0, 0), (1, 0) and (2, 2) black, (2, 0) white.
"$pixels" conv.png 110,63=000000 111,63=000000 112,63=FFFFFF 112,65=000000 ||
  fail "the converted picture does not show its black and white"
pcxtoppm WIDE.PCX | cmp -s - few.ppm || fail "WIDE.PCX does not show the 16-colour picture"
[ "$(bits WIDE.PCX)" = 8 ] || fail "the 16-colour picture was saved with $(bits WIDE.PCX) bits"
