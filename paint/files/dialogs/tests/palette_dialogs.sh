#!/usr/bin/env bash
# Save Palette (712) and Get Palette (711) through their dialogs, headless,
# on a colour picture: the saved file has both sections of 256 colours; a
# file changed outside the program is loaded with "Both" and then shows in
# the pattern colours (saved again, byte for byte the same) and in the
# picture's palette (the trailer of a PCX saved from it). A workspace saved
# after the load names the palette file, and opening it loads the file again
# (the settings key "Palette"). A file that is no palette file is refused,
# and so is a workspace that does not exist.
# Usage: palette_dialogs.sh QVWAND CONFIG_DIR
set -euo pipefail
program=$1 config=$2
source "$(dirname "$0")/../../../../platform/testing/headless_test.sh" "$config"

# Puts three bytes at an offset of a file.
poke() { printf "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }

cat > save.script <<'SCRIPT'
expect Create a New Picture
click 122
set 100 40
set 101 30
click 1
menu 712
expect Save Color Patterns to Disk
expect *.PAL
set 106 colours
click 1
quit
SCRIPT
"$program" --headless --script save.script
[ "$(stat -c %s COLOURS.PAL)" -eq 1558 ]
printf '\x0b\x00\x4b\x44\x02\x00\x00\x01\x01\x00\x16\x00\x00\x00\x00\x01\x02\x00\x16\x03\x00\x00' \
  | cmp - <(head -c 22 COLOURS.PAL)

# Pattern 0 and 255, palette entries 0 and 255 changed.
cp COLOURS.PAL CHANGED.PAL
poke CHANGED.PAL 22 '\x01\x02\x03'
poke CHANGED.PAL 787 '\x04\x05\x06'
poke CHANGED.PAL 790 '\xfa\x0a\x14'
poke CHANGED.PAL 1555 '\x05\x06\x07'
printf 'not a palette file at all' > NOTPAL.PAL

cat > load.script <<'SCRIPT'
expect Create a New Picture
click 122
set 100 40
set 101 30
click 1
menu 711
expect Load Color Patterns from Disk
set 106 NOTPAL.PAL
click 1
expect is not a valid palette file.
answer ok
menu 711
expect Load Color Patterns from Disk
click 115
select 105 CHANGED.PAL
click 1
menu 712
expect CHANGED.PAL
set 106 AGAIN.PAL
click 1
menu 104
click 110
set 106 PICTURE
click 1
menu 108
set 106 WORK.INI
click 1
menu 711
click 115
set 106 COLOURS.PAL
click 1
menu 109
select 105 WORK.INI
click 1
menu 109
expect Open Workspace from Disk
set 106 NOSUCH
click 1
expect NOSUCH.INI is not a valid workspace file.
answer ok
menu 712
set 106 THIRD.PAL
click 1
quit
expect Save changes in file
answer no
SCRIPT
"$program" --headless --script load.script
cmp CHANGED.PAL AGAIN.PAL
cmp CHANGED.PAL THIRD.PAL
tail -c 768 PICTURE.PCX | cmp - <(tail -c 768 CHANGED.PAL)
# The last palette file named (AGAIN.PAL, saved after the load) is the one
# the workspace keeps.
grep -q "^Palette = .*AGAIN.PAL" WORK.INI
