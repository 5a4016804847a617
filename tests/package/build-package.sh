#!/usr/bin/env bash
# Builds the .deb from the build folder, as `make package` does; an earlier .deb is removed
# first so that the checks after this one never look at a stale package.
#   build-package.sh CPACK BUILD_DIR DEB
set -euo pipefail
cpack=$1 build=$2 deb=$3
rm -f "$deb"
cd "$build"
"$cpack" -G DEB --config CPackConfig.cmake
[ -f "$deb" ] || { echo "FAIL: cpack did not write $deb" >&2; exit 1; }
echo "package: $deb ($(stat -c %s "$deb") bytes)"
