#!/usr/bin/env bash
# The manual page renders without a warning in mandoc and in man (groff),
# and names the version it belongs to.
# Usage: manual_page.sh PAGE VERSION
set -euo pipefail
page=$1
version=$2
mandoc -T lint -W warning "$page"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[[ -z $warnings ]] || { echo "$warnings"; exit 1; }
grep -q "^\.TH ZVSW 1 .*\"zvsw $version\"" "$page" || { echo "$page: no .TH line for zvsw $version"; exit 1; }
echo "manual page of zvsw $version"
