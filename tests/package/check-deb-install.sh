#!/usr/bin/env bash
# Installs the .deb with dpkg into a throw-away root, as root or as a normal user, runs the
# installed programs from there (on this machine's libraries, which the package's dependencies
# must name): zarn --version, the wizard and the editor until their windows appear, each where it
# is in the package; then purges the package and checks that it left nothing behind. Needs no
# network and no chroot.
#   check-deb-install.sh DEB VERSION PROGRAM...
set -euo pipefail
deb=$1 version=$2
shift 2
programs=("$@")
here=$(dirname "$(realpath "$0")")
# shellcheck source=../blackbox/xdrive.sh
. "$here/../blackbox/xdrive.sh"
root=$(mktemp -d "${TMPDIR:-/tmp}/zarn-root.XXXXXX")
trap 'xd_cleanup; rm -rf "$root"' EXIT
trap 'exit 130' INT TERM
has_program() {
  local p
  for p in "${programs[@]}"; do [ "$p" = "$1" ] && return 0; done
  return 1
}

package=$(dpkg-deb -f "$deb" Package)
depends=$(dpkg-deb -f "$deb" Depends)
[ -n "$depends" ] || xd_fail "the package declares no dependencies"
# The throw-away root's database knows none of the libraries, so dpkg is told to go on
# without them there; that they are the ones this machine has is checked here instead.
dpkg-checkbuilddeps -d "$depends" /dev/null || xd_fail "this machine does not satisfy Depends: $depends"

# dpkg refuses to work without root even on a throw-away folder. A normal user runs it under
# fakeroot: it unpacks, registers and purges exactly as root's does (the package has no
# maintainer scripts to run in the folder), only the ownership changes are pretended, and the
# folder is the user's own anyway. dpkg also wants ldconfig and start-stop-daemon on PATH,
# which lives in the sbin folders a normal user's PATH may lack.
run_dpkg() {
  if [ "$(id -u)" -eq 0 ]; then
    PATH="/usr/sbin:/sbin:$PATH" dpkg "$@"
  else
    command -v fakeroot >/dev/null || xd_fail "fakeroot is missing: run scripts/bootstrap --test"
    PATH="/usr/sbin:/sbin:$PATH" fakeroot dpkg "$@"
  fi
}

mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
out=$(run_dpkg --root="$root" --force-depends -i "$deb" 2>&1) || xd_fail "dpkg -i failed: $out"
[ "$(dpkg-query --root="$root" -W -f='${Status}' "$package")" = "install ok installed" ] ||
  xd_fail "dpkg does not list $package as installed"
for program in "${programs[@]}"; do
  [ -x "$root/usr/bin/$program" ] || xd_fail "no usr/bin/$program after installing"
done

if has_program zarn; then
  out=$("$root/usr/bin/zarn" --version) || xd_fail "the installed zarn --version failed"
  grep -qF "$version" <<<"$out" || xd_fail "zarn --version says \"$out\", not version $version"
  echo "zarn --version: $out"
fi

# The installed wizard as a menu would start it: its start window must come up.
xd_start_x 1280x1024
xd_start_app "$root/usr/bin/zarn-creator" "$XD_WORK" XDG_DATA_DIRS="$root/usr/share:/usr/share"
xd_wait_window "Zarn.bin Creator"
echo "installed zarn-creator shows its start window"
if has_program zarn-editor; then
  # In a folder of its own, where no work file makes it ask whether to open one first.
  mkdir "$XD_WORK/editor"
  wizard_pid=$XD_APP_PID
  xd_start_app "$root/usr/bin/zarn-editor" "$XD_WORK/editor" XDG_DATA_DIRS="$root/usr/share:/usr/share"
  xd_wait_window "Zarn.bin Editor"
  echo "installed zarn-editor shows its window"
  xd_stop_app
  XD_APP_PID=$wizard_pid
fi
xd_cleanup

run_dpkg --root="$root" --purge "$package" >/dev/null || xd_fail "dpkg --purge failed"
left=$(find "$root" -mindepth 1 -not -path "$root/var" -not -path "$root/var/lib" -not -path "$root/var/lib/dpkg*")
[ -z "$left" ] || xd_fail "purging left behind: $left"
echo "PASS: installed into a throw-away root, ran, purged without leftovers"
