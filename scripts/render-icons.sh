#!/bin/sh
# Renders the program icon data/tonewright.svg into the PNG sizes the windows
# and the desktop use (data/icons/). Run after changing the SVG; needs
# rsvg-convert (Debian package librsvg2-bin).
set -eu
cd "$(dirname "$0")/.."
for size in 16 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" data/tonewright.svg -o "data/icons/tonewright-$size.png"
done
echo "Rendered data/icons/tonewright-*.png"
