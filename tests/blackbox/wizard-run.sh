#!/usr/bin/env bash
# End-to-end runs of the real program on a private Xvfb, driven only from outside with xdotool:
# clicks at the controls' designed positions, typed text and keys, the real save dialog.
#
#   wizard-run.sh PROGRAM full-run|comma-locale|killed
#
# full-run      one complete run saved through the dialog into another folder; the .bin is
#               checked byte for byte, zarn.tmp is left empty and the start window is back.
# comma-locale  "12.5" under a comma-decimal locale appends nothing (error box), "12,5" is
#               taken; Finish then Esc saves nothing, keeps the run in zarn-discarded.tmp and
#               empties zarn.tmp; Exit removes it.
# killed        SIGKILL in the middle of a run leaves every record appended so far in zarn.tmp.
set -euo pipefail

program=$(realpath "$1")
case_name=$2
here=$(dirname "$(realpath "$0")")
# shellcheck source=xdrive.sh
. "$here/xdrive.sh"

trap xd_cleanup EXIT
trap 'exit 130' INT TERM

# The designed titles and control positions.
# shellcheck source=layout.sh
. "$here/layout.sh"

# The records of the run typed below, as little-endian hex.
LINES_DEFAULT=000002cc00008040000002cc00008040000000cc00008040000000cc00008040
INTERACTION_CONST=bb30494000cc64000000cccc
HEADER=0200000001000000
# X 1,5  Y -2  Z 3  light on  speed 13,3  point1 ticked 7 (+0x8000)  points 2-4 unticked
CROSS0=0000c03f000000c00000404001cccccccdcc54410780ffffffffffff
# point 1: linked 1, distance 25,5, lines as the window proposes them
POINT1=0100cccc0000cc41${INTERACTION_CONST}${LINES_DEFAULT}
# point 2 via "Empty point": no linked point, distance 0, four lines not active at 0 m
POINT2=ffffcccc00000000${INTERACTION_CONST}000000cc00000000000000cc00000000000000cc00000000000000cc00000000
# point 3: linked 2, distance 10, proposals back after "Empty point" was unticked
POINT3=0200cccc00002041${INTERACTION_CONST}${LINES_DEFAULT}
# point 4: linked 3, distance 0,25, line 4 moved one choice down to "Train"
POINT4=0300cccc0000803e${INTERACTION_CONST}000002cc00008040000002cc00008040000000cc00008040000001cc00008040
AD_HEADER=01000000
# X 4  Y 5  Z 6,5  speed 13,3  real 8 and 0 (+0x8000)  general 9 and 10
AD_POINT0=000080400000a0400000d040cdcc54410800008009000a00

at() { xd_click "$1" $2; }
type_at() { xd_type_at "$1" $2 "$3"; }

# Waits for an information or error box (titled like the start window, but not it), gives
# it the keyboard and dismisses it with Enter. With $2, checks first that the work file holds
# that many bytes while the box is up.
dismiss_box() {
  local tmp=$1 size_while_up=${2:-}
  xd_wait_window "$TITLE1" "$F1"
  local box=$XD_FOUND
  if [ -n "$size_while_up" ]; then
    xd_wait_size "$tmp" "$size_while_up"
  fi
  xd_key Return
  xd_wait_window_gone "$box"
}

start_wizard() {  # $1 = folder; LC_ALL for the program in $2
  mkdir -p "$1"
  xd_start_app "$program" "$1" LC_ALL="$2" LANG="$2"
  xd_wait_window "$TITLE1"
  F1=$XD_FOUND
  xd_wait_size "$1/zarn.tmp" 0
}

# Start window: the intersection count, "Next>".
enter_count() {
  local tmp=$1/zarn.tmp
  type_at "$F1" "$F1_EDIT1" 1
  at "$F1" "$F1_NEXT"
  xd_wait_size "$tmp" 8
  xd_wait_window "$TITLE2"
  F2=$XD_FOUND
}

# Intersection 0: its header ("Semafor" and "Point1:" ticked), then point 1.
set_cross_and_point1() {
  local tmp=$1/zarn.tmp
  at "$F2" "$F2_LIST_ITEM0"
  type_at "$F2" "$F2_X" 1,5
  type_at "$F2" "$F2_Y" -2
  type_at "$F2" "$F2_Z" 3
  at "$F2" "$F2_SEMAFOR"
  at "$F2" "$F2_POINT1_BOX"
  type_at "$F2" "$F2_POINT1_EDIT" 7
  at "$F2" "$F2_SETCROSS"
  dismiss_box "$tmp" 36
  xd_wait_size "$tmp" 36

  next_point
  type_at "$F2" "$F2_LINKED" 1
  type_at "$F2" "$F2_DISTANCE" 25,5
  set_interaction "$tmp" 88
}

# Moves the point choice ("1 точка" … "4 точка") one down from the keyboard: a click opens the
# list, Escape closes it and leaves the box with the keyboard.
next_point() {
  at "$F2" "$F2_POINT_COMBO"
  xd_key Escape
  xd_key Down
}

# "SetIntForOnePoint", its box dismissed, its 52 bytes appended.
set_interaction() {
  local tmp=$1 size_after=$2
  at "$F2" "$F2_SETINT"
  dismiss_box "$tmp"
  xd_wait_size "$tmp" "$size_after"
}

run_full() {
  local start=$XD_WORK/start out=$XD_WORK/elsewhere
  mkdir -p "$out"
  start_wizard "$start" ru_RU.UTF-8
  local tmp=$start/zarn.tmp
  enter_count "$start"
  set_cross_and_point1 "$start"

  next_point
  at "$F2" "$F2_EMPTY_POINT"
  set_interaction "$tmp" 140

  next_point
  at "$F2" "$F2_EMPTY_POINT"
  type_at "$F2" "$F2_LINKED" 2
  type_at "$F2" "$F2_DISTANCE" 10
  set_interaction "$tmp" 192

  next_point
  type_at "$F2" "$F2_LINKED" 3
  type_at "$F2" "$F2_DISTANCE" 0,25
  at "$F2" "$F2_LINE4_STATE"
  xd_key Down
  set_interaction "$tmp" 244

  at "$F2" "$F2_NEXT"
  xd_wait_window "$TITLE3"
  local f3=$XD_FOUND
  type_at "$f3" "$F3_COUNT" 1
  at "$f3" "$F3_SET"
  xd_wait_size "$tmp" 248
  at "$f3" "$F3_LIST_ITEM0"
  type_at "$f3" "$F3_X" 4
  type_at "$f3" "$F3_Y" 5
  type_at "$f3" "$F3_Z" 6,5
  type_at "$f3" "$F3_REAL1" 8
  type_at "$f3" "$F3_REAL2" 0
  type_at "$f3" "$F3_GEN1" 9
  type_at "$f3" "$F3_GEN2" 10
  at "$f3" "$F3_SETPOINT"
  dismiss_box "$tmp" 272
  xd_wait_size "$tmp" 272

  at "$f3" "$F3_FINISH"
  xd_wait_window "$TITLE_SAVE"
  local dialog=$XD_FOUND
  # The name field has the keyboard and proposes "zarn"; a full path without extension
  # replaces it, and the dialog adds ".bin".
  xd_key ctrl+a
  xdotool type --delay 15 -- "$out/network"
  xd_key Return
  xd_wait_window_gone "$dialog"

  xd_wait_for "the start window to be shown again" xd_is_viewable "$F1"
  local saved=$out/network.bin
  xd_wait_size "$saved" 272
  local expected=$HEADER$CROSS0$POINT1$POINT2$POINT3$POINT4$AD_HEADER$AD_POINT0
  local got
  got=$(xd_hex "$saved")
  [ "$got" = "$expected" ] || xd_fail "saved file differs
expected $expected
got      $got"
  xd_size_is "$tmp" 0 || xd_fail "zarn.tmp holds $(xd_file_size "$tmp") bytes after the save, expected 0"
  local others
  others=$(ls -A "$out")
  [ "$others" = network.bin ] || xd_fail "the destination folder holds: $others"
  xd_is_viewable "$F2" && xd_fail "the intersection window is still shown"
  xd_is_viewable "$f3" && xd_fail "the additional-points window is still shown"
  return 0
}

run_comma_locale() {
  local start=$XD_WORK/start
  start_wizard "$start" ru_RU.UTF-8
  local tmp=$start/zarn.tmp
  enter_count "$start"
  at "$F2" "$F2_LIST_ITEM0"
  type_at "$F2" "$F2_X" 12.5
  type_at "$F2" "$F2_Y" 1
  type_at "$F2" "$F2_Z" 1
  at "$F2" "$F2_SETCROSS"
  dismiss_box "$tmp" 8
  xd_size_is "$tmp" 8 || xd_fail "a rejected number appended $(($(xd_file_size "$tmp") - 8)) bytes"

  # The same number with the comma is taken: the failure above was the separator.
  type_at "$F2" "$F2_X" 12,5
  at "$F2" "$F2_SETCROSS"
  dismiss_box "$tmp" 36
  xd_wait_size "$tmp" 36
  [ "$(xd_hex "$tmp" | cut -c17-24)" = 00004841 ] || xd_fail "12,5 stored as $(xd_hex "$tmp" | cut -c17-24)"

  at "$F2" "$F2_NEXT"
  xd_wait_window "$TITLE3"
  local f3=$XD_FOUND
  at "$f3" "$F3_FINISH"
  xd_wait_window "$TITLE_SAVE"
  local dialog=$XD_FOUND
  xd_key Escape
  xd_wait_window_gone "$dialog"
  xd_wait_for "the start window to be shown again" xd_is_viewable "$F1"
  xd_wait_size "$tmp" 0
  [ -z "$(find "$start" -name '*.bin')" ] || xd_fail "a cancelled save wrote $(find "$start" -name '*.bin')"
  # The run left without saving is kept beside the work file.
  xd_size_is "$start/zarn-discarded.tmp" 36 || xd_fail "zarn-discarded.tmp does not hold the cancelled run's 36 bytes"

  at "$F1" "$F1_EXIT"
  xd_wait_for "the program to end after Exit" eval '! xd_app_running'
  local status=0
  wait "$XD_APP_PID" || status=$?
  XD_APP_PID=
  [ "$status" = 0 ] || xd_fail "the program ended with status $status after Exit"
  [ ! -e "$tmp" ] || xd_fail "zarn.tmp is still there after Exit"
}

run_killed() {
  local start=$XD_WORK/start
  start_wizard "$start" ru_RU.UTF-8
  local tmp=$start/zarn.tmp
  enter_count "$start"
  set_cross_and_point1 "$start"
  kill -KILL "$XD_APP_PID"
  wait "$XD_APP_PID" 2>/dev/null || true
  XD_APP_PID=
  local got
  got=$(xd_hex "$tmp")
  [ "$got" = "$HEADER$CROSS0$POINT1" ] || xd_fail "zarn.tmp after the kill differs
expected $HEADER$CROSS0$POINT1
got      $got"
}

xd_start_x 1280x1024
case $case_name in
  full-run) run_full ;;
  comma-locale) run_comma_locale ;;
  killed) run_killed ;;
  *) xd_fail "unknown case $case_name" ;;
esac
echo "PASS: $case_name"
