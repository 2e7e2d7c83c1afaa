#!/usr/bin/env bash
# Renders the program's icon (the SVG in resources/desktop/icons) into the PNG
# sizes of the hicolor theme that the package installs. Run it after changing
# the SVG and commit the PNG files. Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../resources/desktop/icons/hicolor"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing: apt-get install librsvg2-bin" >&2; exit 1; }
for svg in scalable/apps/*.svg; do
  name="$(basename "$svg" .svg)"
  for size in 48 64 128 256; do
    mkdir -p "${size}x${size}/apps"
    rsvg-convert -w "$size" -h "$size" "$svg" -o "${size}x${size}/apps/$name.png"
  done
done
