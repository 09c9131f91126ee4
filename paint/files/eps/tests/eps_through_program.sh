#!/usr/bin/env bash
# Save As with the EPS format through QVWAND's picture dialog, headless;
# Ghostscript renders the file to the picture's size and grey levels (as
# close to netpbm's grey of the original as two grey formulas allow).
# Usage: eps_through_program.sh QVWAND SAMPLE.PCX CONFIG_DIR  (the sample is 72 dpi)
set -euo pipefail
program=$1 sample=$2 config=$3
command -v gs >/dev/null || { echo "gs is not installed: skipped"; exit 0; }
source "$(dirname "$0")/../../../../platform/testing/headless_test.sh" "$config"
cp "$sample" PIC.PCX
cat > save.script <<SCRIPT
expect-title PIC.PCX
menu 104
expect Save a Picture to Disk
click 113
set 106 PIC
click 1
expect-title PIC.EPS
quit
SCRIPT
"$program" --headless --script save.script "$work/PIC.PCX"
ls | grep -q -E '\.BAK$|~QV' && { echo "a backup or temporary file was left"; exit 1; }
[ "$(od -An -tx1 -N4 PIC.EPS | tr -d ' ')" = c5d0d3c6 ] || { echo "no EPS header"; exit 1; }
gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop -r72 -sDEVICE=pnggray -sOutputFile=render.png PIC.EPS
pngtopnm render.png > render.pgm
pcxtoppm PIC.PCX | ppmtopgm > original.pgm
[ "$(pnmfile render.pgm | cut -d, -f2)" = "$(pnmfile original.pgm | cut -d, -f2)" ] ||
  { echo "rendered as $(pnmfile render.pgm), the picture is $(pnmfile original.pgm)"; exit 1; }
psnr=$(pnmpsnr -machine render.pgm original.pgm 2>/dev/null)
awk -v p="$psnr" 'BEGIN { exit !(p == "inf" || p + 0 >= 45) }' || { echo "rendered grey levels differ: PSNR $psnr dB"; exit 1; }
