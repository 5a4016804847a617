#!/usr/bin/env bash
# Runs each program with --help, -h and --version where no display can be reached (no
# DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM): each must answer on standard output and
# exit 0, as a command-line user expects, instead of aborting for want of a display.
#   check-help-version.sh VERSION PROGRAM...
set -uo pipefail
version=$1
shift
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for program in "$@"; do
  name=$(basename "$program")
  for option in --help -h --version; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$program" "$option" 2>&1 </dev/null)
    status=$?
    if [ "$status" -ne 0 ]; then
      fail "$name $option exits $status: $out"
      continue
    fi
    case $option in
      --version)
        grep -qF "$name $version" <<<"$out" || fail "$name $option says \"$out\", not \"$name $version\"" ;;
      *)
        grep -q "^Usage: .*$name" <<<"$out" || fail "$name $option shows no usage line: $out" ;;
    esac
  done
done
((failures == 0)) || exit 1
echo "PASS: $# programs answer --help and --version without a display"
