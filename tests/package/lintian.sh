#!/usr/bin/env bash
# A Debian package names the CPU it is for as Debian does, and lintian finds
# no error in it. Overridden tags are shown with the reason of their
# override. (lintian would count an overridden error tag that it shows as a
# failure: the errors are looked for in its report.)
# Usage: lintian.sh PACKAGE ARCHITECTURE
set -euo pipefail
deb=$1
expected=$2
dpkg-deb --field "$deb" Package Version Architecture Depends
architecture=$(dpkg-deb --field "$deb" Architecture)
[[ $architecture == "$expected" ]] || { echo "$deb: Architecture $architecture, not $expected"; exit 1; }
output=$(lintian --fail-on none --show-overrides "$deb" 2>&1)
grep -v '^running with root privileges' <<<"$output" || true
! grep -q '^E: ' <<<"$output" || { echo "lintian finds errors in $deb"; exit 1; }
