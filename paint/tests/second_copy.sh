#!/usr/bin/env bash
# Starts a first copy of QVWAND (headless, left waiting in its New dialog)
# and runs the second-copy script in a second one; the first is ended after.
# Arguments: the program, the script, a scratch folder of this test.
set -euo pipefail
program=$1 script=$2 scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch/config" "$scratch/instances" "$scratch/desktop"
export QV_CONFIG_DIR="$scratch/config" QV_INSTANCEREGISTRY="$scratch/instances" QV_DESKTOP="$scratch/desktop"
"$program" --headless &
first=$!
trap 'kill "$first" 2>/dev/null || true; wait "$first" 2>/dev/null || true' EXIT
# The first copy runs once its main window is on the desktop.
for _ in $(seq 200); do
  compgen -G "$scratch/desktop/win-$first-*" >/dev/null && break
  sleep 0.05
done
"$program" --headless --script "$script"
# The first copy is not disturbed.
kill -0 "$first"
