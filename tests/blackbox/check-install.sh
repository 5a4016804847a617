#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs to list a
# program in its menu: the program, a valid .desktop entry pointing at it, and the icon at
# every hicolor size; then starts the installed program on a private Xvfb, as a menu would,
# and checks that its window carries the entry's window class and an icon. For a program whose
# entry declares file types, also that the installed MIME package declares each of them.
#   check-install.sh CMAKE BUILD_DIR [PROGRAM NAME]     (default: zarn-creator "Zarn.bin Creator")
set -euo pipefail

cmake=$1
build=$2
name=${3:-zarn-creator}
title=${4:-Zarn.bin Creator}
here=$(dirname "$(realpath "$0")")
# shellcheck source=xdrive.sh
. "$here/xdrive.sh"
prefix=$(mktemp -d "${TMPDIR:-/tmp}/zarn-install.XXXXXX")
trap 'xd_cleanup; rm -rf "$prefix"' EXIT
trap 'exit 130' INT TERM

fail() {
  xd_fail "$@"
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

program=$prefix/bin/$name
[ -x "$program" ] || fail "no program at bin/$name"

entry=$prefix/share/applications/$name.desktop
[ -f "$entry" ] || fail "no share/applications/$name.desktop"
command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing: run scripts/bootstrap"
desktop-file-validate "$entry" || fail "the .desktop entry does not validate"

# Value of a key in the [Desktop Entry] group (untranslated).
key() {
  sed -n '/^\[Desktop Entry\]/,/^\[/p' "$entry" | sed -n "s/^$1=//p" | head -n1
}
[ "$(key Name)" = "$title" ] || fail "Name is \"$(key Name)\""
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

# File types the entry opens: each declared by an installed shared-mime-info package, which
# the database tool accepts.
mime_types=$(key MimeType)
if [ -n "$mime_types" ]; then
  command -v update-mime-database >/dev/null || fail "update-mime-database is missing: run scripts/bootstrap"
  cp -r "$prefix/share/mime" "$prefix/mime-check"
  update-mime-database "$prefix/mime-check" || fail "update-mime-database refuses the installed MIME package"
  for type in ${mime_types//;/ }; do
    [ -f "$prefix/mime-check/$type.xml" ] || fail "no installed MIME package declares $type"
  done
fi

# The desktop's view of the running program: the window class ties the window to the entry,
# and the window carries the program's icon.
xd_start_x 1280x1024
xd_start_app "$program" "$XD_WORK" XDG_DATA_DIRS="$prefix/share:/usr/local/share:/usr/share"
xd_wait_window "$title"
wm_class=$(xprop -id "$XD_FOUND" WM_CLASS | sed -n 's/.*= "\([^"]*\)", "\([^"]*\)"/\2/p')
wm_class_wanted=$(key StartupWMClass)
if [ -z "$wm_class_wanted" ]; then wm_class_wanted=$(basename "$entry" .desktop); fi
[ "$wm_class" = "$wm_class_wanted" ] ||
  fail "window class \"$wm_class\" does not match the entry's \"$wm_class_wanted\""
# The icon property may arrive a moment after the window is mapped.
window_has_icon() {
  xprop -id "$XD_FOUND" _NET_WM_ICON 2>/dev/null | grep -q 'Icon ('
}
xd_wait_for "the window's icon" window_has_icon

echo "PASS: installed $name, its menu entry and icons"
