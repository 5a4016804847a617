#!/bin/bash
# The editor driven through the accessibility bus, as a screen reader or a test tool sees it:
# on a private Xvfb and a private D-Bus session, a record is selected, a value typed into its
# field, applied and saved, all by accessible name; then the saved bytes are compared. The
# file's name is not valid UTF-8, so the editor's command line and save keep names as bytes.
#
#   editor-atspi.sh EDITOR WRITE_NETWORK
set -euo pipefail
here=$(dirname "$(realpath "$0")")
editor=$(realpath "$1")
write_network=$(realpath "$2")
# shellcheck source=xdrive.sh
source "$here/xdrive.sh"
trap xd_cleanup EXIT

# Debian's own Python, where python3-pyatspi installs its module (another python3 earlier in
# PATH would not see it).
python=/usr/bin/python3
command -v dbus-run-session >/dev/null || xd_fail "dbus-run-session is missing: run scripts/bootstrap"
"$python" -c 'import pyatspi' 2>/dev/null || xd_fail "python3-pyatspi is missing: run scripts/bootstrap"

xd_start_x 1280x1024
# A name that is not valid UTF-8: Linux names are bytes, and the editor must open and save
# this one, not a name Qt decoded into another.
network="$XD_WORK/net"$'\xff'".bin"
"$write_network" 2 1 "$network"
mkdir -p "$XD_WORK/home"
HOME=$XD_WORK/home timeout 170 dbus-run-session -- "$python" "$here/editor_atspi.py" "$editor" "$network" "$XD_WORK/home"
echo "editor-atspi: a field typed, applied and saved through the accessibility bus"
