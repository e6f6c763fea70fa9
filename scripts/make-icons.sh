#!/usr/bin/env bash
# The PNG icons of the hicolor theme beside the SVG icon, 16 to 256 pixels:
# packaging/icons/<N>x<N>/org.lumivex.Lumivex.png. The viewer and the menu
# entry use them; Qt reads PNG without any image plugin, SVG only with one.
# The shapes are those of packaging/org.lumivex.Lumivex.svg, drawn with
# ImageMagick's own primitives (its SVG reader needs a delegate that Debian's
# imagemagick lacks). Run after changing the SVG; the PNGs are committed.
set -euo pipefail
cd "$(dirname "$0")/.."
convert=/usr/bin/convert
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$convert" -size 256x256 gradient:'#2f7fb0-#164466' \
  \( -size 256x256 xc:none -fill white -draw "roundrectangle 12,12 243,243 44,44" \) \
  -compose DstIn -composite \
  -stroke 'rgba(255,255,255,0.18)' -strokewidth 4 \
  -draw "line 36,132 220,132" -draw "line 36,172 220,172" -draw "line 36,212 220,212" \
  -stroke none -fill white -draw "roundrectangle 124,44 131,105 4,4" -draw "circle 128,50 137,50" \
  -draw "polygon 58,50 84,36 84,45 160,45 160,55 84,55 84,64" \
  -draw "polygon 160,34 198,34 184,50 198,66 160,66" \
  -fill none -stroke '#ffc94a' -strokewidth 12 \
  -draw "stroke-linecap round stroke-linejoin round polyline 36,196 60,176 80,186 102,146 122,160 144,118 166,138 188,104 220,120" \
  PNG32:"$work/256.png"
for n in 16 22 24 32 48 64 128 256; do
  mkdir -p "packaging/icons/${n}x${n}"
  # -strip: no time stamps, so that a run on another day writes the same bytes.
  "$convert" "$work/256.png" -filter Lanczos -resize "${n}x${n}" -strip PNG32:"packaging/icons/${n}x${n}/org.lumivex.Lumivex.png"
done
