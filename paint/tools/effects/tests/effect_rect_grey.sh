#!/usr/bin/env bash
# The effect rectangle on a grey picture of 256 greys, checked in the saved
# file: a white picture with a black band (rows 36-60, columns 16-304) and
# every grey once in its last row is opened, changed by Blend, Brightness,
# Contrast, Tint and Smudge rectangles, saved with File Save (103) and read
# back with netpbm.
# Usage: effect_rect_grey.sh QVWAND CONFIG_DIR
set -euo pipefail
program=$1 config=$2
source "$(dirname "$0")/../../../../platform/testing/headless_test.sh" "$config"
awk 'BEGIN {
  print "P2"; print "320 200"; print "255"
  for (y = 0; y < 200; y++)
    for (x = 0; x < 320; x++) {
      v = 255
      if (y >= 36 && y <= 60 && x >= 16 && x <= 304) v = 0
      if (y == 199 && x < 256) v = x
      print v
    }
}' > "$work/grey.pgm"
ppmtopcx "$work/grey.pgm" > "$work/GREY.PCX" 2>/dev/null
# Tool 11 is at the screen's (84, 176) under every effect; the level cells
# at (768, 530) and (172, 530) are the white brightness level and the
# lowest contrast level; (740, 555) picks a light grey primary colour.
cat > "$work/effects.script" <<SCRIPT
expect-title GREY.PCX
mouse click 76 524
key end backspace
type 9
menu 607
mouse click 84 176
paint drag 10 35 60 61 10
menu 604
mouse click 768 530
mouse click 84 176
paint drag 70 40 110 56 10
menu 605
mouse click 172 530
mouse click 84 176
paint drag 120 30 170 56 10
menu 606
mouse click 740 555
mouse click 84 176
paint drag 130 44 160 52 10
menu 608
mouse click 84 176
paint drag 190 50 260 70 10
menu 103
expect-title GREY.PCX
quit
SCRIPT
"$program" --headless --script "$work/effects.script" "$work/GREY.PCX"
pcxtoppm "$work/GREY.PCX" | ppmtopgm | pnmtoplainpnm > "$work/saved.pgm"
awk -f "$(dirname "$0")/effect_rect_grey.awk" "$work/saved.pgm"
