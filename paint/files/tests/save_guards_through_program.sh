#!/usr/bin/env bash
# The guards of a save, through QVWAND itself, headless: the overwrite
# question (No keeps the file, Yes replaces it), a ".BMP" name refused with
# nothing written, File Save of a new picture going to Save As, a save in a folder named A.B that leaves A.BAK beside it
# alone, and saves that run out of room half way on a small full filesystem
# (a tmpfs in a mount namespace of our own), which leave the file on disk as
# it was and no backup or temporary file behind.
# Usage: save_guards_through_program.sh QVWAND CONFIG_DIR
set -euo pipefail
program=$1 config=$2
source "$(dirname "$0")/../../../platform/testing/headless_test.sh" "$config"

# The names in a folder besides the ones given.
others() { local folder=$1; shift; ls -A "$folder" | grep -v -x -F "$(printf '%s\n' "$@")" || true; }

# A grey picture whose PCX file hardly compresses (about 110 KB).
pgmnoise -randomseed=7 300 300 > noise.pgm 2>/dev/null
ppmtoppm < noise.pgm > noise.ppm
ppmtopcx -8bit noise.ppm > NOISE.PCX 2>/dev/null
cp NOISE.PCX ORIGINAL.PCX

# The overwrite question and the ".BMP" refusal.
echo "the user's file" > TARGET.PCX
cat > ask.script <<SCRIPT
expect-title NOISE.PCX
menu 104
set 106 TARGET.PCX
click 1
expect exists.  Overwrite it?
answer no
menu 104
set 106 PIC.BMP
click 1
expect cannot be saved in BMP format
answer ok
menu 104
set 106 TARGET.PCX
click 1
expect exists.  Overwrite it?
answer yes
expect-title TARGET.PCX
quit
SCRIPT
cp TARGET.PCX kept.txt
"$program" --headless --script ask.script NOISE.PCX || fail "the overwrite run failed"
pcxtoppm TARGET.PCX | cmp -s - noise.ppm || fail "Yes did not write the picture over TARGET.PCX"
[ ! -e PIC.BMP ] || fail "a .BMP name left a file"
[ -z "$(others . NOISE.PCX ORIGINAL.PCX TARGET.PCX noise.pgm noise.ppm ask.script kept.txt)" ] ||
  fail "files were left: $(others . NOISE.PCX ORIGINAL.PCX TARGET.PCX noise.pgm noise.ppm ask.script kept.txt)"

# File Save of a new picture asks for its name with the Save As dialog.
cat > new.script <<SCRIPT
expect Create a New Picture
set 100 31
set 101 7
click 1
expect-title Untitled
menu 103
expect Save a Picture to Disk
set 106 NEWPIC
click 1
expect-title NEWPIC.PCX
quit
SCRIPT
"$program" --headless --script new.script || fail "File Save of a new picture failed"
[ "$(pcxtoppm NEWPIC.PCX | head -c 8 | tr '\n' ' ')" = "P6 31 7 " ] || fail "NEWPIC.PCX is not the new picture"

# A save in a folder whose name has a dot keeps the parent's A.BAK.
mkdir A.B
cp NOISE.PCX A.B/PIC.PCX
echo unrelated > A.BAK
printf 'expect-title PIC.PCX\nmenu 103\nexpect-title PIC.PCX\nquit\n' > dotted.script
"$program" --headless --script dotted.script A.B/PIC.PCX || fail "the save in A.B failed"
[ "$(cat A.BAK)" = unrelated ] || fail "saving A.B/PIC.PCX touched A.BAK"
[ -z "$(others A.B PIC.PCX)" ] || fail "A.B holds $(others A.B PIC.PCX)"

# A full small filesystem: the writes fail half way through the pictures.
unshare -rm true 2>/dev/null || { echo "no mount namespace here: the full-disk part is skipped"; exit 77; }
mkdir small
echo "the old TIFF" > old.tif
cat > full.script <<SCRIPT
expect-title NOISE.PCX
menu 103
expect Out of disk space.
answer ok
menu 104
click 111
set 106 NOISE.TIF
click 1
expect exists.  Overwrite it?
answer yes
expect Disk full writing TIFF strip
answer ok
quit
expect Save changes
answer no
SCRIPT
export program
unshare -rm bash -c '
  set -e
  mount -t tmpfs -o size=160k tmpfs small
  cp NOISE.PCX old.tif small/
  mv small/old.tif small/NOISE.TIF
  "$program" --headless --script full.script small/NOISE.PCX
  cmp small/NOISE.PCX ORIGINAL.PCX
  cmp small/NOISE.TIF old.tif
  [ "$(ls -A small | tr "\n" " ")" = "NOISE.PCX NOISE.TIF " ]
' || fail "a save that ran out of room changed or left files"
