#!/usr/bin/env bash
# Converts a scdoc page to a compressed roff manual page that reads well in any locale:
#  - its first line declares the encoding, so that man-db converts the UTF-8 text to the
#    reader's character set rather than pass troff bytes it misreads;
#  - where the output device has no Cyrillic glyphs (man under LANG= or another ASCII locale),
#    troff falls back to a Latin transliteration of each letter ("Русский" reads "Russkij")
#    instead of warning and dropping the word. Devices that have the glyphs never use it.
#   man-page.sh SCDOC SOURCE PAGE.gz
set -euo pipefail
scdoc=$1 source=$2 page=$3

# А to Я (U+0410 to U+042F) in order; the lower-case letters are U+0430 to U+044F.
latin=(A B V G D E Zh Z I J K L M N O P R S T U F Kh C Ch Sh Shh '\(dq' Y '\(aq' E Yu Ya)
fallbacks() {
  local i
  for i in "${!latin[@]}"; do
    printf '.fchar \\[u%04X] %s\n' $((0x410 + i)) "${latin[i]}"
    printf '.fchar \\[u%04X] %s\n' $((0x430 + i)) "${latin[i],,}"
  done
  printf '.fchar \\[u0401] Yo\n.fchar \\[u0451] yo\n'
  # The ellipsis of menu items ("Open…"), which ASCII devices lack too.
  printf '.fchar \\[u2026] ...\n'
  # The arrow between a menu and its item ("File ▸ New Network").
  printf '.fchar \\[u25B8] >\n'
}

# gzip -n: no name or time stamp inside, so the page is the same from build to build.
{
  printf '%s\n' "'\\\" -*- coding: UTF-8 -*-"
  fallbacks
  "$scdoc" <"$source"
} | gzip -9n >"$page.new"
mv "$page.new" "$page"
