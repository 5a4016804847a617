#!/usr/bin/env bash
# The viewer beside the wizard on a private Xvfb: both started in one folder, the viewer takes
# up the offer to open the folder's zarn.tmp, and every record the wizard appends shows in the
# viewer's title, which is read from outside with xdotool.
#
#   viewer-run.sh WIZARD VIEWER
set -euo pipefail

wizard=$(realpath "$1")
viewer=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
# shellcheck source=xdrive.sh
. "$here/xdrive.sh"
# shellcheck source=layout.sh
. "$here/layout.sh"

VIEWER_PID=
cleanup() {
  if [ -n "$VIEWER_PID" ]; then
    kill -KILL "$VIEWER_PID" 2>/dev/null || true
    wait "$VIEWER_PID" 2>/dev/null || true
  fi
  xd_cleanup
}
trap cleanup EXIT
trap 'exit 130' INT TERM

VIEWER="Zarn.bin Viewer"

title_of() {
  xdotool getwindowname "$1" 2>/dev/null
}

title_is() {
  kill -0 "$VIEWER_PID" 2>/dev/null || xd_fail "the viewer ended"
  [ "$(title_of "$1")" = "$2" ]
}

wait_title() {
  xd_wait_for "the viewer's title \"$2\" (it is \"$(title_of "$1")\")" title_is "$1" "$2"
}

# Waits for the wizard's information box, gives it the keyboard and closes it.
dismiss_box() {
  xd_wait_window "$TITLE1" "$1"
  local box=$XD_FOUND
  xd_key Return
  xd_wait_window_gone "$box"
}

xd_start_x 1280x1024
run=$XD_WORK/run
mkdir -p "$run"
tmp=$run/zarn.tmp

# A comma-decimal locale, where the speed factor the window proposes ("13,3") is a number.
xd_start_app "$wizard" "$run" LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8
wizard_pid=$XD_APP_PID
xd_wait_window "$TITLE1"
f1=$XD_FOUND
xd_wait_size "$tmp" 0

# The viewer in the same folder, with no file: it offers the work file. Placed in the lower
# right corner, clear of the wizard's windows (there is no window manager to arrange them).
XD_APP_ARGS=(-geometry 560x420+700+580)
xd_start_app "$viewer" "$run" LC_ALL=C.UTF-8 LANG=C.UTF-8
XD_APP_ARGS=()
VIEWER_PID=$XD_APP_PID
xd_wait_window "Open the work file?"
xd_key Return
xd_wait_for "the viewer's window" xd_find_window "zarn.tmp — $VIEWER (0 intersections, 0 additional points)" ""
view=$XD_FOUND
XD_APP_PID=$wizard_pid

# The count: the header's 8 bytes, still no intersection.
xd_type_at "$f1" $F1_EDIT1 1
xd_click "$f1" $F1_NEXT
xd_wait_size "$tmp" 8
xd_wait_window "$TITLE2"
f2=$XD_FOUND
wait_title "$view" "zarn.tmp — $VIEWER (0 intersections, 0 additional points)"

# "SetCross": 28 bytes more, and the viewer counts the intersection.
xd_click "$f2" $F2_LIST_ITEM0
xd_type_at "$f2" $F2_X 10
xd_type_at "$f2" $F2_Y 20
xd_type_at "$f2" $F2_Z 0
xd_click "$f2" $F2_SETCROSS
dismiss_box "$f1"
xd_wait_size "$tmp" 36
wait_title "$view" "zarn.tmp — $VIEWER (1 intersection, 0 additional points)"

# The wizard still holds its lock: the viewer never took one.
flock --nonblock --exclusive "$tmp" true && xd_fail "zarn.tmp is not locked by the wizard any more"
echo "viewer-run: the viewer followed the wizard's work file"
