#!/usr/bin/env bash
# Makes a build's release files afresh, as tools/release does (the build's
# target release-files), for the package tests to look at, and checks that
# each file expected is there.
# Usage: make_release_files.sh BUILD_DIRECTORY FILE...
set -euo pipefail
build=$1
shift
log=$(mktemp)
trap 'rm -f "$log"' EXIT
cmake --build "$build" --target release-files >"$log" 2>&1 || { cat "$log"; exit 1; }
cat "$log"
for file in "$@"; do
  [[ -f $file ]] || { echo "no $file"; exit 1; }
done
