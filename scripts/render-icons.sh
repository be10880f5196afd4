#!/usr/bin/env bash
# Renders the program's icon (data/icons/org.kalvora.KalvoraCalc.svg) into the PNG sizes that
# are installed beside it and built into the window, and the copy that the help page shows. Run it
# after changing the SVG; it needs rsvg-convert (Debian: librsvg2-bin), which the build does not.
set -euo pipefail
cd "$(dirname "$0")/.."
svg=data/icons/org.kalvora.KalvoraCalc.svg
for size in 16 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" "$svg" -o "data/icons/org.kalvora.KalvoraCalc-$size.png"
done
cp data/icons/org.kalvora.KalvoraCalc-64.png help/images/kalvora-calc.png
