#!/usr/bin/env bash
# Lintian on the .deb: no error and no warning that the package's overrides file does not
# explain, and no override left that matches nothing (a stale one would hide a future warning).
#   check-lintian.sh DEB
set -euo pipefail
deb=$1
command -v lintian >/dev/null || { echo "FAIL: lintian is missing: run scripts/bootstrap" >&2; exit 1; }
# Lintian's scratch files go to a folder beside the package, not the temporary folder: a run
# killed at its timeout cannot remove them, and the next run starts by doing so.
scratch=$(dirname "$deb")/lintian-scratch
rm -rf "$scratch"
mkdir -p "$scratch"
trap 'rm -rf "$scratch"' EXIT
status=0
# Informational tags are shown too, so that the log holds lintian's whole view of the package.
out=$(TMPDIR=$scratch lintian --display-info --fail-on error,warning "$deb" 2>&1) || status=$?
printf '%s\n' "$out"
if ((status != 0)); then
  echo "FAIL: lintian found errors or warnings that are not overridden (status $status)" >&2
  exit 1
fi
if grep -E 'unused-override|mismatched-override' <<<"$out" >/dev/null; then
  echo "FAIL: packaging/lintian-overrides holds an override that matches nothing" >&2
  exit 1
fi
echo "PASS: lintian"
