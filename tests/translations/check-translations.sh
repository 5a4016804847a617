#!/usr/bin/env bash
# Extracts the editor's texts from its sources into copies of the translation files, as
# `cmake --build build --target update_translations` does, and fails when that would change
# them: a text added, changed or removed in the sources without the files following. Every
# Russian text must be filled in as well.
#   check-translations.sh LUPDATE CMAKE GENERATE-PROJECT-SCRIPT PROJECT.cmake RU.ts OTHER.ts...
set -uo pipefail
lupdate=$1 cmake=$2 generate=$3 project=$4
shift 4
fix="run: cmake --build build --target update_translations (then fill in the Russian of new texts)"

work=$(mktemp -d "${TMPDIR:-/tmp}/zarn-ts.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$cmake" -DIN_FILE="$project" -DOUT_FILE="$work/project.json" -P "$generate" || exit 1
copies=()
for ts in "$@"; do
  cp "$ts" "$work/" || exit 1
  copies+=("$work/$(basename "$ts")")
done
"$lupdate" -silent -locations none -project "$work/project.json" -ts "${copies[@]}" || exit 1

failures=0
for ts in "$@"; do
  copy=$work/$(basename "$ts")
  if ! cmp -s "$ts" "$copy"; then
    echo "FAIL: $(basename "$ts") is not current with the sources; $fix" >&2
    diff -u "$ts" "$copy" | head -n 40 >&2
    failures=$((failures + 1))
  fi
done
ru=$1
if grep -q 'type="unfinished"' "$ru"; then
  echo "FAIL: $(basename "$ru") has texts without their Russian:" >&2
  grep -B2 'type="unfinished"' "$ru" | grep '<source>' | head -n 20 >&2
  failures=$((failures + 1))
fi
((failures == 0)) || exit 1
echo "PASS: the translation files hold every text of the sources, each with its Russian"
