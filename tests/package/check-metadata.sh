#!/usr/bin/env bash
# What a desktop and a software centre read from the package: every .desktop entry, the
# AppStream metadata together with the entries it points at, and for every program built its
# place in usr/bin and its manual page.
#   check-metadata.sh DEB METAINFO_WITH_SCREENSHOTS PROGRAM...
set -euo pipefail
deb=$1 shots=$2
shift 2
for tool in dpkg-deb desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing: run scripts/bootstrap" >&2; exit 1; }
done
root=$(mktemp -d "${TMPDIR:-/tmp}/zarn-deb.XXXXXX")
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for program in "$@"; do
  [ -x "$root/usr/bin/$program" ] || fail "the package has no usr/bin/$program"
  [ -f "$root/usr/share/man/man1/$program.1.gz" ] || fail "the package has no manual page $program(1)"
done

entries=("$root"/usr/share/applications/*.desktop)
[ -e "${entries[0]}" ] || fail "the package has no .desktop entry"
for entry in "${entries[@]}"; do
  desktop-file-validate "$entry" || fail "${entry#"$root"/} does not validate"
  echo "valid: ${entry#"$root"/}"
done

# File types: the package's shared-mime-info files must compile, and every type an entry opens
# must be known, from the package or from the system.
mime=$root/check/mime
mkdir -p "$mime/packages"
for xml in "$root"/usr/share/mime/packages/*.xml; do
  [ -e "$xml" ] && cp "$xml" "$mime/packages/"
done
if compgen -G "$mime/packages/*.xml" >/dev/null; then
  command -v update-mime-database >/dev/null || fail "update-mime-database is missing: run scripts/bootstrap"
  errors=$(XDG_DATA_DIRS=$root/check update-mime-database "$mime" 2>&1) || fail "the package's file types do not compile: $errors"
  [ -z "$errors" ] || fail "update-mime-database complains: $errors"
fi
for entry in "${entries[@]}"; do
  types=$(sed -n '/^\[Desktop Entry\]/,/^\[/s/^MimeType=//p' "$entry" | tr ';' ' ')
  for type in $types; do
    grep -qxF "$type" "$mime/types" /usr/share/mime/types 2>/dev/null ||
      fail "${entry#"$root"/} opens $type, which no shared-mime-info file defines"
    echo "known file type: $type"
  done
done

metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[ -e "${metainfo[0]}" ] || fail "the package has no AppStream metadata"
# The tree check also finds the .desktop entry each component launches.
appstreamcli validate-tree --no-net --pedantic "$root" || fail "the AppStream metadata does not validate"
# The screenshot block, which the package holds only once a publishing address is set.
appstreamcli validate --no-net --pedantic "$shots" || fail "the metadata with screenshots does not validate"
grep -q '<screenshot type="default">' "$shots" || fail "the metadata with screenshots has none"
echo "PASS: entries, AppStream metadata and manual pages"
