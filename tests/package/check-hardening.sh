#!/usr/bin/env bash
# hardening-check on every program the package ships: stack protector, fortified functions,
# read-only relocations, immediate binding and position independence must all pass.
# Control-flow protection is not asked for: it shows only when every object linked carries the
# x86 IBT/SHSTK property, and Debian 12's C start files (crt1.o) carry none, so no program built
# on Debian 12 has it; its dpkg-buildflags does not ask for it either.
#   check-hardening.sh DEB
set -euo pipefail
deb=$1
command -v hardening-check >/dev/null ||
  { echo "FAIL: hardening-check is missing (package devscripts): run scripts/bootstrap --package" >&2; exit 1; }
root=$(mktemp -d "${TMPDIR:-/tmp}/zarn-hardening.XXXXXX")
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
mapfile -t binaries < <(find "$root" -type f -executable -exec sh -c 'head -c4 "$1" | grep -q ELF' sh {} \; -print | sort)
((${#binaries[@]})) || { echo "FAIL: the package holds no programs" >&2; exit 1; }
status=0
for binary in "${binaries[@]}"; do
  hardening-check --nocfprotection "$binary" || status=1
done
((status == 0)) || { echo "FAIL: hardening-check found unhardened programs (above)" >&2; exit 1; }
echo "PASS: ${#binaries[@]} programs hardened"
