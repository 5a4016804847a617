#!/usr/bin/env bash
# The editor beside the wizard on a private Xvfb: both started in one folder, the editor takes
# up the offer to open the folder's zarn.tmp, and every record the wizard appends shows in the
# editor's title, which is read from outside with xdotool.
#
#   editor-run.sh WIZARD EDITOR
set -euo pipefail

wizard=$(realpath "$1")
editor=$(realpath "$2")
here=$(dirname "$(realpath "$0")")
# shellcheck source=xdrive.sh
. "$here/xdrive.sh"
# shellcheck source=layout.sh
. "$here/layout.sh"

EDITOR_PID=
cleanup() {
  if [ -n "$EDITOR_PID" ]; then
    kill -KILL "$EDITOR_PID" 2>/dev/null || true
    wait "$EDITOR_PID" 2>/dev/null || true
  fi
  xd_cleanup
}
trap cleanup EXIT
trap 'exit 130' INT TERM

EDITOR="Zarn.bin Editor"

title_of() {
  xdotool getwindowname "$1" 2>/dev/null
}

title_is() {
  kill -0 "$EDITOR_PID" 2>/dev/null || xd_fail "the editor ended"
  [ "$(title_of "$1")" = "$2" ]
}

wait_title() {
  xd_wait_for "the editor's title \"$2\" (it is \"$(title_of "$1")\")" title_is "$1" "$2"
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

# The editor in the same folder, with no file: it offers the work file. Placed in the lower
# right corner, clear of the wizard's windows (there is no window manager to arrange them).
XD_APP_ARGS=(-geometry 560x420+700+580)
xd_start_app "$editor" "$run" LC_ALL=C.UTF-8 LANG=C.UTF-8
XD_APP_ARGS=()
EDITOR_PID=$XD_APP_PID
xd_wait_window "Open the work file?"
xd_key Return
xd_wait_for "the editor's window" xd_find_window "zarn.tmp — $EDITOR (0 intersections, 0 additional points)" ""
view=$XD_FOUND
XD_APP_PID=$wizard_pid

# The count: the header's 8 bytes, still no intersection.
xd_type_at "$f1" $F1_EDIT1 1
xd_click "$f1" $F1_NEXT
xd_wait_size "$tmp" 8
xd_wait_window "$TITLE2"
f2=$XD_FOUND
wait_title "$view" "zarn.tmp — $EDITOR (0 intersections, 0 additional points)"

# "SetCross": 28 bytes more, and the editor counts the intersection.
xd_click "$f2" $F2_LIST_ITEM0
xd_type_at "$f2" $F2_X 10
xd_type_at "$f2" $F2_Y 20
xd_type_at "$f2" $F2_Z 0
xd_click "$f2" $F2_SETCROSS
dismiss_box "$f1"
xd_wait_size "$tmp" 36
wait_title "$view" "zarn.tmp — $EDITOR (1 intersection, 0 additional points)"

# The wizard still holds its lock: the editor never took one.
flock --nonblock --exclusive "$tmp" true && xd_fail "zarn.tmp is not locked by the wizard any more"
echo "editor-run: the editor followed the wizard's work file"
