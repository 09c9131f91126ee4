#!/usr/bin/env bash
# Save As and Open through the picture dialogs, headless: the sample is
# saved in every format by the dialog's name field and format radios,
# opened again through the Open dialog and saved once more; both files of
# each format must be identical. Also checks long names, that a refused name keeps the
# dialog open and that Cancel after moving to another directory gives the
# directory back (the next relative name lands where it did before).
# Usage: round_trip.sh QVWAND SAMPLE.PCX CONFIG_DIR
set -euo pipefail
program=$1 sample=$2 config=$3
source "$(dirname "$0")/../../../../platform/testing/headless_test.sh" "$config"
mkdir -p SUB DRV
# Drive D: for the drive entry of the directories list.
export QV_DRIVES="D=$work/DRV"
cp "$sample" PIC.PCX

# radio, extension of the format it gives
formats="110 PCX
111 TIF
112 TIF"
steps=""
index=0
while read -r radio extension; do
  index=$((index + 1))
  steps+="menu 104
expect Save a Picture to Disk
click $radio
set 106 FIRST$index
click 1
menu 102
expect Load a Picture from Disk
set 106 *.$extension
click 1
select 105 FIRST$index.$extension
click 1
menu 104
set 106 SECOND$index
click 1
menu 106
"
done <<< "$formats"

# A name far beyond eight characters is taken (its typed extension choosing
# the format); one past 144 is refused. A double click on drive D: saves
# there, and a relative name given after it (the workspace) lands in the
# directory from before.
long_name=A_PICTURE_NAME_OF_FORTY_CHARACTERS_LONG1
too_long=$(printf 'N%.0s' $(seq 150))

cat > round.script <<SCRIPT
expect-title PIC.PCX
menu 104
set 106 BAD;NAME
click 1
expect Invalid file name.
answer ok
expect Save a Picture to Disk
set 106 $too_long
click 1
expect Invalid file name.
answer ok
dblclick 162 [SUB]
click 2
$steps
menu 104
set 106 $long_name.pcx
click 1
menu 104
dblclick 162 [-d-]
set 106 ONDRIVE
click 1
menu 108
expect Save Current Workspace to Disk
set 106 BACKHOME.INI
click 1
quit
SCRIPT
"$program" --headless --script round.script "$work/PIC.PCX"
for index in 1 2 3; do
  first=$(ls | grep -E "^FIRST$index\.")
  second=$(ls | grep -E "^SECOND$index\.")
  cmp "$first" "$second"
done
# The picture was a TIFF: the typed extension chose PCX.
pcxtoppm "$long_name.PCX" | cmp - <(pcxtoppm PIC.PCX)
ls DRV/ONDRIVE.* BACKHOME.INI >/dev/null
[ -z "$(ls SUB)" ] || { echo "a file went into the directory left by Cancel"; exit 1; }
pcxtoppm FIRST1.PCX | cmp - <(pcxtoppm PIC.PCX)
tiffinfo FIRST2.TIF | grep -q "Compression Scheme: LZW"
tiffinfo FIRST3.TIF | grep -q "Compression Scheme: None"
