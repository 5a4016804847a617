#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs to list the
# program in its menu: the program, a valid .desktop entry pointing at it, and the icon at
# every hicolor size.
#   check-install.sh CMAKE BUILD_DIR
set -euo pipefail

cmake=$1
build=$2
prefix=$(mktemp -d "${TMPDIR:-/tmp}/zarn-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

program=$prefix/bin/zarn-creator
[ -x "$program" ] || fail "no program at bin/zarn-creator"

entry=$prefix/share/applications/zarn-creator.desktop
[ -f "$entry" ] || fail "no share/applications/zarn-creator.desktop"
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing: run scripts/bootstrap"
desktop-file-validate "$entry" || fail "the .desktop entry does not validate"

# Value of a key in the [Desktop Entry] group (untranslated).
key() {
  sed -n '/^\[Desktop Entry\]/,/^\[/p' "$entry" | sed -n "s/^$1=//p" | head -n1
}
[ "$(key Name)" = "Zarn.bin Creator" ] || fail "Name is \"$(key Name)\""
[ "$(key Type)" = Application ] || fail "Type is \"$(key Type)\""
[ "$(key Terminal)" = false ] || fail "Terminal is \"$(key Terminal)\""
[ -n "$(key Categories)" ] || fail "no Categories"
exec_cmd=$(key Exec)
[ -x "$prefix/bin/${exec_cmd%% *}" ] || fail "Exec \"$exec_cmd\" is not the installed program"
icon=$(key Icon)

for size in 16 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
  [ -f "$png" ] || fail "no ${size}x${size} icon named $icon"
  # A PNG starts with its signature, then the IHDR chunk: width and height, big-endian.
  [ "$(od -An -tx1 -N8 "$png" | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
  [ "$dims" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $dims"
done

echo "PASS: installed program, menu entry and icons"
