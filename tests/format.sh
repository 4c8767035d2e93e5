#!/usr/bin/env bash
# The code follows .clang-format. The checkout may belong to another user (a
# CI that mounts it, a copy made by root): git refuses to list such a
# repository unless told it is safe, and an empty list would check nothing.
# Usage: format.sh SOURCE_DIRECTORY
set -euo pipefail
cd "$1"
sources=$(git -c safe.directory="$(pwd -P)" ls-files '*.cpp' '*.h' '*.c')
[[ -n $sources ]] || { echo "format.sh: no sources listed" >&2; exit 1; }
# shellcheck disable=SC2086 # one word per file
clang-format --dry-run -Werror $sources
echo "$(wc -w <<<"$sources") files follow .clang-format"
