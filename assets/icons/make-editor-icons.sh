#!/usr/bin/env bash
# Draws the editor's icon, a small network of junctions under a magnifying glass, with
# ImageMagick at the hicolor sizes a desktop looks for. The PNGs are committed; run this again
# only to change the drawing:  assets/icons/make-editor-icons.sh
set -euo pipefail
cd "$(dirname "$0")"

name=zarn-editor

draw() {  # $1 = output file
  convert -size 256x256 xc:none \
    -fill 'rgb(166,202,240)' -stroke 'rgb(52,96,150)' -strokewidth 8 \
    -draw 'roundrectangle 8,8 247,247 40,40' \
    -stroke 'rgb(70,74,82)' -strokewidth 10 -fill none \
    -draw 'line 50,60 130,90' -draw 'line 130,90 200,50' -draw 'line 130,90 110,170' \
    -draw 'line 50,60 60,150' -draw 'line 60,150 110,170' \
    -stroke none -fill 'rgb(40,90,170)' \
    -draw 'rectangle 38,48 62,72' -draw 'rectangle 118,78 142,102' -draw 'rectangle 188,38 212,62' \
    -draw 'rectangle 48,138 72,162' -draw 'rectangle 98,158 122,182' \
    -stroke 'rgb(30,30,30)' -strokewidth 16 -draw 'line 185,185 232,232' \
    -fill 'rgba(255,255,255,0.55)' -stroke 'rgb(30,30,30)' -strokewidth 10 -draw 'circle 155,155 155,205' \
    "$1"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
draw "$work/icon.png"
for size in 16 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}/apps"
  convert "$work/icon.png" -filter Lanczos -resize "${size}x${size}" -strip "PNG32:hicolor/${size}x${size}/apps/$name.png"
done
