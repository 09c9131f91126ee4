#!/usr/bin/env bash
# Opens a picture named on QVWAND's command line, saves it with File Save
# (103) and checks with netpbm and libtiff that the saved file shows the
# same pixels as the original.
# Usage: save_through_program.sh QVWAND SAMPLE.PCX CONFIG_DIR
set -euo pipefail
program=$1 sample=$2 config=$3
source "$(dirname "$0")/../../../platform/testing/headless_test.sh" "$config"
pcxtoppm "$sample" > "$work/original.ppm"
cp "$sample" "$work/PIC.PCX"
pnmquant 256 "$work/original.ppm" 2>/dev/null | pnmtotiff -lzw > "$work/PIC.TIF"
tifftopnm "$work/PIC.TIF" 2>/dev/null > "$work/tiff-original.ppm"
for name in PIC.PCX PIC.TIF; do
  cat > "$work/save.script" <<SCRIPT
expect-title $name
menu 103
expect-title $name
quit
SCRIPT
  before=$(cksum < "$work/$name")
  "$program" --headless --script "$work/save.script" "$work/$name"
  [ "$(cksum < "$work/$name")" != "$before" ] || { echo "$name was not written again"; exit 1; }
  ls "$work" | grep -q -E '\.BAK$|~QV' && { echo "a backup or temporary file was left"; exit 1; }
done
pcxtoppm "$work/PIC.PCX" | cmp - "$work/original.ppm"
tifftopnm "$work/PIC.TIF" 2>/dev/null | cmp - "$work/tiff-original.ppm"
tiffinfo "$work/PIC.TIF" | grep -q "Compression Scheme: LZW"

# A black-and-white picture: the load question keeps it as it is, or makes
# it a colour picture; either way the saved file shows the same pixels.
ppmtopgm "$work/original.ppm" | pgmtopbm -threshold | ppmtoppm > "$work/bw.ppm"
for answer in 102 103; do
  ppmtopcx "$work/bw.ppm" > "$work/BW.PCX" 2>/dev/null
  cat > "$work/bw.script" <<SCRIPT
expect The image is Black && White.
click $answer
click 1
expect-title BW.PCX
menu 103
quit
SCRIPT
  "$program" --headless --script "$work/bw.script" "$work/BW.PCX"
  pcxtoppm "$work/BW.PCX" | cmp - "$work/bw.ppm"
  bits=$(od -An -tu1 -j3 -N1 "$work/BW.PCX" | tr -d ' ')
  [ "$bits" = "$([ $answer = 102 ] && echo 1 || echo 8)" ] || { echo "answer $answer saved $bits bits"; exit 1; }
done
# A 16-colour picture asks how to take its colours and is saved as 256 colours.
pnmquant 16 "$work/original.ppm" 2>/dev/null > "$work/sixteen.ppm"
ppmtopcx -packed "$work/sixteen.ppm" > "$work/FEW.PCX" 2>/dev/null
cat > "$work/few.script" <<SCRIPT
expect The picture has a different number of colors from the display.
click 1
expect-title FEW.PCX
menu 103
quit
SCRIPT
"$program" --headless --script "$work/few.script" "$work/FEW.PCX"
pcxtoppm "$work/FEW.PCX" | cmp - "$work/sixteen.ppm"
