#!/usr/bin/env bash
# Draws the program's icon, a road junction seen from above, with ImageMagick and writes it at
# the hicolor sizes a desktop looks for. The PNGs are committed; run this again only to change
# the drawing:  assets/icons/make-icons.sh
set -euo pipefail
cd "$(dirname "$0")"

name=zarn-creator

# Drawn once on a 256 px canvas; smaller sizes are scaled from it, except that below 48 px the
# lane markings and the traffic light would only blur, so those sizes get the plain junction.
draw() {  # $1 = output file, $2 = 1 for the detailed drawing
  local detail=$2
  local args=(
    -size 256x256 xc:none
    # rounded tile in the windows' sky blue, with a darker rim
    -fill 'rgb(166,202,240)' -stroke 'rgb(52,96,150)' -strokewidth 8
    -draw 'roundrectangle 8,8 247,247 40,40'
    # the two roads
    -stroke none -fill 'rgb(70,74,82)'
    -draw 'rectangle 96,12 159,243'
    -draw 'rectangle 12,96 243,159'
    # kerbs of the crossing square
    -fill 'rgb(235,235,235)'
    -draw 'rectangle 96,92 159,96' -draw 'rectangle 96,159 159,163'
    -draw 'rectangle 92,96 96,159' -draw 'rectangle 159,96 163,159'
  )
  if [ "$detail" = 1 ]; then
    args+=(
      # dashed centre lines, stopping short of the crossing
      -fill 'rgb(250,250,250)'
      -draw 'rectangle 125,22 130,42' -draw 'rectangle 125,56 130,76'
      -draw 'rectangle 125,180 130,200' -draw 'rectangle 125,214 130,234'
      -draw 'rectangle 22,125 42,130' -draw 'rectangle 56,125 76,130'
      -draw 'rectangle 180,125 200,130' -draw 'rectangle 214,125 234,130'
      # a traffic light on the corner
      -fill 'rgb(30,30,30)' -draw 'roundrectangle 180,24 222,86 8,8'
      -fill 'rgb(230,40,40)' -draw 'circle 201,44 201,34'
      -fill 'rgb(60,200,80)' -draw 'circle 201,68 201,58'
    )
  else
    args+=(
      -fill 'rgb(250,250,250)'
      -draw 'rectangle 122,20 133,76' -draw 'rectangle 122,180 133,236'
      -draw 'rectangle 20,122 76,133' -draw 'rectangle 180,122 236,133'
    )
  fi
  convert "${args[@]}" "$1"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
draw "$work/detailed.png" 1
draw "$work/plain.png" 0

for size in 16 32 48 64 128 256; do
  src=$work/detailed.png
  if [ "$size" -lt 48 ]; then src=$work/plain.png; fi
  mkdir -p "hicolor/${size}x${size}/apps"
  # -strip keeps the files byte-stable between runs (no time stamps in them)
  convert "$src" -filter Lanczos -resize "${size}x${size}" -strip \
    "PNG32:hicolor/${size}x${size}/apps/$name.png"
done
