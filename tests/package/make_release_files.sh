#!/usr/bin/env bash
# Makes a build's package afresh with CPack, for the package tests to look at.
# Usage: make_package.sh BUILD_DIRECTORY PACKAGE
set -euo pipefail
build=$1
package=$2
rm -f "$package"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
cmake --build "$build" --target package >"$log" 2>&1 || { cat "$log"; exit 1; }
[[ -f $package ]] || { cat "$log"; echo "no $package"; exit 1; }
echo "made $package ($(stat -c %s "$package") bytes)"
