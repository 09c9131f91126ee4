#!/usr/bin/env bash
# The Tile Pattern effect through the program, headless, checked in saved
# pictures: a 4 x 3 tile of red, black and white (white is the transparency
# colour, the background colour the effect cell starts with) is chosen with
# Get Tile Pattern (709) and laid by the effect rectangle and the line of
# tiles over a colour picture with a black band; every pixel of the saved
# picture is compared with the picture before and the tile. A missing tile
# file gives the loader's message and the clicks change nothing. Used again
# on a black-and-white picture, the tile is loaded anew and converted: its
# black and white pixels come out as they are, white showing the picture.
# Usage: tile_pattern.sh QVWAND CONFIG_DIR
set -euo pipefail
program=$1 config=$2
source "$(dirname "$0")/../../../../platform/testing/headless_test.sh" "$config"
cat > tile.ppm <<'PPM'
P3
4 3
255
255 0 0  255 0 0  255 255 255  0 0 0
255 255 255  255 0 0  0 0 0  255 255 255
0 0 0  255 255 255  255 255 255  255 0 0
PPM
ppmtopcx -8bit tile.ppm > TILE.PCX 2>/dev/null

# Tool 11 (the effect rectangle) is at the screen's (84, 176) and the line
# (tool 9) at (45, 176) under Tile Pattern.
new_picture() {
  cat <<STEPS
expect Create a New Picture
click $1
set 100 320
set 101 200
click 1
expect-title QV Daubwand - Untitled.pcx
STEPS
}
# Get Tile Pattern from the Options menu, or by a double click on the
# pattern box's ColorBox (screen (200, 530)) when a second word says so.
choose_tile() {
  cat <<STEPS
menu 609
${2:-menu 709}
expect Load a Tile Pattern from Disk
set 106 $1
click 1
STEPS
}
save_as() {
  cat <<STEPS
menu 104
expect Save a Picture to Disk
set 106 $1
click 1
expect-title $1
STEPS
}

# The line width 9 makes the band 9 rows high and the line stamp a tile at
# every ninth step.
{
  new_picture 122
  echo "mouse click 76 524"
  echo "key end backspace"
  echo "type 9"
  echo "paint drag 20 40 300 40 20"
  save_as BEFORE.PCX
  choose_tile TILE.PCX
  echo "mouse click 84 176"
  echo "paint drag 10 30 49 59 10"
  echo "mouse click 45 176"
  echo "paint drag 60 100 200 100 10"
  # The right button draws the line too, and Shift snaps it flat to row 150.
  echo "paint drag 60 150 200 155 10 right shift"
  # Escape drops the line: its release stamps nothing in row 170.
  echo "paint down 60 170 right"
  echo "paint move 200 170"
  echo "key escape"
  echo "paint up 200 170 right"
  save_as AFTER.PCX
  echo quit
} > colour.script
"$program" --headless --script colour.script

plain() { pcxtoppm "$1" | pnmtoplainpnm | tr -s ' \n' '\n\n' | sed '/^$/d'; }
plain BEFORE.PCX > before.txt
plain AFTER.PCX > after.txt
pnmtoplainpnm tile.ppm | tr -s ' \n' '\n\n' | sed '/^$/d' > tile.txt
# Each file: P3, width, height, 255, then red, green, blue per pixel.
awk '
  FNR == 1 { file++ }
  FNR <= 4 { if (FNR == 2) w[file] = $1; if (FNR == 3) h[file] = $1; next }
  { v[file, FNR - 5] = $1 }
  function tile(tx, ty, c) { return v[3, (ty * 4 + tx) * 3 + c] }
  # Where a tile with its corner at (x0, y0) covers (x, y) with a colour
  # other than white, that colour; else -1.
  function stamped(x, y, x0, y0, c,   tx, ty) {
    tx = (x - x0) % 4; ty = (y - y0) % 3
    if (tile(tx, ty, 0) == 255 && tile(tx, ty, 1) == 255 && tile(tx, ty, 2) == 255) return -1
    return tile(tx, ty, c)
  }
  END {
    if (w[1] != 320 || h[1] != 200 || w[2] != 320 || h[2] != 200) { print "wrong picture size"; exit 1 }
    bad = 0; changed = 0
    for (y = 0; y < 200; y++) for (x = 0; x < 320; x++) for (c = 0; c < 3; c++) {
      want = -1
      if (x >= 10 && x <= 49 && y >= 30 && y <= 59) want = stamped(x, y, 10, 30, c)
      for (k = 0; k <= 15; k++) {
        x0 = 60 + 9 * k
        for (y0 = 100; y0 <= 150; y0 += 50)
          if (x >= x0 && x < x0 + 4 && y >= y0 && y < y0 + 3) want = stamped(x, y, x0, y0, c)
      }
      i = (y * 320 + x) * 3 + c
      if (want < 0) want = v[1, i]
      if (v[2, i] != want) { if (bad++ < 5) printf "pixel %d,%d channel %d: %d, not %d\n", x, y, c, v[2, i], want }
      if (v[2, i] != v[1, i]) changed++
    }
    # The band (rows 36-44) shows through the white tile pixels; the tiles
    # changed many pixels.
    if (v[1, (40 * 320 + 30) * 3] != 0) { print "no black band before"; exit 1 }
    if (changed < 1000) { print "only " changed " channels changed"; exit 1 }
    exit bad > 0
  }' before.txt after.txt tile.txt

# A missing tile file, chosen through the pattern box's double click: the
# loader's message at each button-down, and the effect rectangle and the
# line ignore the click.
{
  new_picture 122
  choose_tile MISSING.PCX "mouse dblclick 200 530"
  echo "mouse click 84 176"
  echo "paint down 10 10"
  echo "expect MISSING.PCX not found."
  echo "answer ok"
  echo "paint up 60 60"
  echo "mouse click 45 176"
  echo "paint down 30 70"
  echo "expect MISSING.PCX not found."
  echo "answer ok"
  echo "paint up 90 90"
  save_as UNTOUCHED.PCX
  echo quit
} > missing.script
"$program" --headless --script missing.script
plain UNTOUCHED.PCX | awk 'NR > 4 && $1 != 255 { bad++ } END { if (bad) print bad " channels not white"; exit bad > 0 }'

# The colour tile used on a colour picture, then on a black-and-white one
# made after it: loaded again, converted by the loader, its black pixels
# copied and its white ones showing the picture.
{
  new_picture 122
  choose_tile TILE.PCX
  echo "mouse click 84 176"
  echo "paint drag 100 100 140 140 10"
  echo "menu 101"
  new_picture 120
  echo "menu 609"
  echo "mouse click 84 176"
  echo "paint drag 10 30 49 59 10"
  save_as MONO.PCX
  echo quit
  echo "expect Save changes in file"
  echo "answer no"
} > mono.script
"$program" --headless --script mono.script
plain MONO.PCX > mono.txt
awk '
  FNR == 1 { file++ }
  FNR <= 4 { next }
  { v[file, FNR - 5] = $1 }
  END {
    bad = 0
    for (y = 0; y < 200; y++) for (x = 0; x < 320; x++) {
      got = v[1, (y * 320 + x) * 3]
      want = 255
      if (x >= 10 && x <= 49 && y >= 30 && y <= 59) {
        t = (((y - 30) % 3) * 4 + (x - 10) % 4) * 3
        if (v[2, t] == 0) want = 0               # black
        else if (v[2, t + 1] == 0) want = got    # red: halftoned either way
      }
      if (got != want) { if (bad++ < 5) printf "pixel %d,%d: %d, not %d\n", x, y, got, want }
    }
    exit bad > 0
  }' mono.txt tile.txt
