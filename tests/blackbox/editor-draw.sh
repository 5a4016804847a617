#!/bin/bash
# A network drawn from nothing in the real editor on a private Xvfb and D-Bus session: New
# Network, snap to a 5 m grid, four intersections placed by clicks, four links dragged, one
# additional point clicked onto a link, saved; the saved bytes are compared with the bytes worked
# out from the clicked pixels, `zarn check` finds no error, and Undo back to the empty network
# then Redo gives the same bytes again.
#
#   editor-draw.sh EDITOR ZARN
set -euo pipefail
here=$(dirname "$(realpath "$0")")
editor=$(realpath "$1")
zarn=$(realpath "$2")
# shellcheck source=xdrive.sh
source "$here/xdrive.sh"
trap xd_cleanup EXIT

python=/usr/bin/python3
command -v dbus-run-session >/dev/null || xd_fail "dbus-run-session is missing: run scripts/bootstrap"
command -v xdotool >/dev/null || xd_fail "xdotool is missing: run scripts/bootstrap"
"$python" -c 'import pyatspi' 2>/dev/null || xd_fail "python3-pyatspi is missing: run scripts/bootstrap"

xd_start_x 1280x1024
mkdir -p "$XD_WORK/home" "$XD_WORK/run"
HOME=$XD_WORK/home timeout 170 dbus-run-session -- "$python" "$here/editor_draw.py" "$editor" "$zarn" "$XD_WORK/run" "$XD_WORK/home"
echo "editor-draw: a network drawn, saved as computed, checked clean, undone to empty and redone"
