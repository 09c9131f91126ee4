#!/usr/bin/env bash
# Runs the largest-pictures script under /usr/bin/time -v and reports the
# peak resident memory beside the global-heap budget.
# Arguments: the program, the script, a scratch folder.
set -euo pipefail
program=$1 script=$2 scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch/config" "$scratch/instances" "$scratch/desktop"
export QV_CONFIG_DIR="$scratch/config" QV_INSTANCEREGISTRY="$scratch/instances" QV_DESKTOP="$scratch/desktop"
/usr/bin/time -v "$program" --headless --script "$script" 2> "$scratch/time.txt"
peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$scratch/time.txt")
echo "peak resident memory: ${peak} KB (global-heap budget ${QV_HEAPBUDGETKB:-32768} KB)"
