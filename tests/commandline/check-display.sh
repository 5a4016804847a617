#!/usr/bin/env bash
# make run's display check (scripts/check-display): one line for no display and for a DISPLAY
# where no server answers, nothing for a running X server, reached by its file socket or, where
# /tmp/.X11-unix is missing, by its abstract one alone.
#   check-display.sh SOURCE-DIR
set -euo pipefail
source_dir=$1
check=$source_dir/scripts/check-display
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$check")
grep -q '^no display' <<<"$said" || fail "no display: \"$said\""
said=$(env -u WAYLAND_DISPLAY DISPLAY=:4093 "$check")
grep -q '^cannot open the display (DISPLAY=:4093)' <<<"$said" || fail "DISPLAY=:4093: \"$said\""
said=$(env DISPLAY=:4093 WAYLAND_DISPLAY=zarn-nothing-here "$check")
grep -q 'WAYLAND_DISPLAY=zarn-nothing-here' <<<"$said" || fail "a dead Wayland display: \"$said\""

if ! command -v Xvfb >/dev/null; then
  echo "SKIP: Xvfb is missing for the running server's case (run scripts/bootstrap --test)"
  ((failures == 0)) || exit 1
  exit 0
fi
source "$source_dir/tests/blackbox/xdrive.sh"
trap xd_cleanup EXIT
xd_start_x 320x240
said=$(env -u WAYLAND_DISPLAY "$check")
[ -z "$said" ] || fail "the running server on $DISPLAY: \"$said\""
said=$(env WAYLAND_DISPLAY=zarn-nothing-here "$check")
[ -z "$said" ] || fail "the running server on $DISPLAY beside a dead Wayland display: \"$said\""
((failures == 0)) || exit 1
echo "PASS: make run's display check tells a missing or silent display from a running one"
