#!/usr/bin/env bash
# A picture wider than its view saved again and again, headless: the
# progress box coming and going repaints the view, and a paint with nothing
# to draw is no failure (it used to bring up "Not enough memory. Resize
# window." at the third save).
# Usage: saves_repaint.sh QVWAND CONFIG_DIR
set -euo pipefail
program=$1 config=$2
source "$(dirname "$0")/../../../../platform/testing/headless_test.sh" "$config"
{
  echo "expect Create a New Picture"
  echo "click 122"
  echo "set 100 1001"
  echo "set 101 17"
  echo "click 1"
  echo "expect-title Untitled.pcx"
  for i in 1 2 3 4; do
    echo "menu 104"
    echo "set 106 REPAINT$i.PCX"
    echo "click 1"
    echo "expect-title REPAINT$i.PCX"
  done
  echo "quit"
} > saves.script
"$program" --headless --script saves.script
for i in 1 2 3 4; do [ -s "REPAINT$i.PCX" ] || fail "REPAINT$i.PCX was not saved"; done
