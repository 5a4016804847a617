#!/usr/bin/env bash
# The desktop programs read their command line before they need a display: an unknown option or
# an argument they do not take is refused in one line that names it and points to --help (exit
# status 2); Qt's own options pass; a display that cannot be opened is said in one line (exit
# status 2) instead of Qt's abort.
#   check-refusals.sh ZARN-CREATOR ZARN-EDITOR
set -uo pipefail
creator=$1
editor=$2
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# Runs "$@" without any display; sets status, out (standard output) and err (standard error).
run() {
  local outfile errfile
  outfile=$(mktemp) errfile=$(mktemp)
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE "$@" >"$outfile" 2>"$errfile" </dev/null
  status=$?
  out=$(cat "$outfile") err=$(cat "$errfile")
  rm -f "$outfile" "$errfile"
}

# $1 what was run, then the words the one line must hold.
expect_refusal() {
  local what=$1 word
  shift
  if [ "$status" -ne 2 ]; then
    fail "$what exits $status, not 2: $err"
    return
  fi
  [ -z "$out" ] || fail "$what writes to standard output: $out"
  [ "$(wc -l <<<"$err")" -eq 1 ] || fail "$what says more than one line: $err"
  for word in "$@"; do
    grep -qF -- "$word" <<<"$err" || fail "$what does not say \"$word\": $err"
  done
}

for program in "$creator" "$editor"; do
  name=$(basename "$program")
  run "$program" --bogus
  expect_refusal "$name --bogus" "$name: " "'--bogus'" "$name --help"
  run "$program" -platform offscreen -x
  expect_refusal "$name -platform offscreen -x" "'-x'"
  run "$program" -style
  expect_refusal "$name -style" "'-style'" "needs a value"

  # Refused options are refused before the display is opened, so a display that cannot be
  # opened is the next thing said.
  run "$program"
  expect_refusal "$name without a display" "$name: " "no display" "DISPLAY"
  run env DISPLAY=:4093 "$program"
  expect_refusal "$name with DISPLAY=:4093" "$name: " "cannot open the display" "DISPLAY=:4093"
done

run "$creator" net.bin
expect_refusal "zarn-creator net.bin" "'net.bin'" "opens no file"
run "$editor" a.bin b.bin
expect_refusal "zarn-editor a.bin b.bin" "'b.bin'"

# Qt's options pass, with their values, and the help says so; --help-all, whose list of them Qt
# would give only with a display, is not offered.
for program in "$creator" "$editor"; do
  name=$(basename "$program")
  run "$program" -platform offscreen --reverse -style=Fusion --version
  [ "$status" -eq 0 ] || fail "$name with Qt's options and --version exits $status: $err"
  run "$program" --help
  grep -q -- "-platform, -style, -display" <<<"$out" || fail "$name --help does not name Qt's options: $out"
  grep -q -- "--help-all" <<<"$out" && fail "$name --help offers --help-all: $out"
  run "$program" --help-all
  expect_refusal "$name --help-all" "'--help-all'"
done

((failures == 0)) || exit 1
echo "PASS: unknown options and a missing display refused in one line; Qt's options taken"
