#!/usr/bin/env bash
# Runs FONTXLAT headless on a script in a fresh working folder that holds
# the given files, then checks which files the batches left there.
#   run_batches.sh FONTXLAT SCRIPT FOLDER --put SRC NAME ... --expect NAME ... --absent NAME ...
set -euo pipefail
program=$1 script=$2 folder=$3
shift 3
rm -rf "$folder"
mkdir -p "$folder/work" "$folder/config" "$folder/tmp"
mode=
expect=() absent=()
while [ $# -gt 0 ]; do
  case $1 in
    --put) cp "$2" "$folder/work/$3"; shift 3 ;;
    --damage) printf 'this is no font at all' > "$folder/work/$2"; shift 2 ;;
    --expect) mode=expect; shift ;;
    --absent) mode=absent; shift ;;
    *) if [ "$mode" = expect ]; then expect+=("$1"); else absent+=("$1"); fi; shift ;;
  esac
done
cd "$folder/work"
QV_CONFIG_DIR="$folder/config" TEMP="$folder/tmp" QV_INSTANCEREGISTRY="$folder/instances" \
  "$program" --headless --script "$script"
status=0
for f in "${expect[@]}"; do
  [ -s "$f" ] || { echo "missing: $f"; status=1; }
done
for f in "${absent[@]}"; do
  compgen -G "$f" > /dev/null && { echo "left behind: $f"; status=1; }
done
compgen -G "$folder/tmp/*" > /dev/null && { echo "temporary files left: $(ls "$folder/tmp")"; status=1; }
exit $status
