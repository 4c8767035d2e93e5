#!/usr/bin/env bash
# Runs a Windows test program under wine (tools/wine-run), its report's CR LF
# line ends made LF: ctest reads the list of its tests line by line.
# Usage: wine-gtest.sh PROGRAM [ARGUMENT...]
set -o pipefail
"$(dirname "$0")/../../tools/wine-run" "$@" | tr -d '\r'
