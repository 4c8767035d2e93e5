#!/usr/bin/env bash
# The tool unpacked from the Debian package converts the example exactly as
# the sanitizer build's tool does, and the packed manual page lints clean.
# Usage: unpacked_tool.sh PACKAGE REFERENCE_TOOL EXAMPLE
set -euo pipefail
deb=$1
reference=$2
example=$3
[[ -x $reference ]] || { echo "no $reference to compare with: build it first"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"
zcat "$work/root/usr/share/man/man1/zvsw.1.gz" | mandoc -T lint -W warning
mkdir "$work/packaged" "$work/reference"
cp "$example" "$work/packaged/ZORVIK.CFG"
cp "$example" "$work/reference/ZORVIK.CFG"
(cd "$work/packaged" && "$work/root/usr/bin/zvsw" </dev/null >/dev/null)
(cd "$work/reference" && ASAN_OPTIONS=detect_leaks=1 "$reference" </dev/null >/dev/null)
cmp "$work/packaged/ZVDAT.MH" "$work/reference/ZVDAT.MH"
echo "the unpacked tool converts the example as $reference does"
