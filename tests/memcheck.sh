#!/usr/bin/env bash
# Runs the tool under valgrind's memcheck on a configuration that uses every
# keyword, with no terminal, then without a configuration and on one that
# fails on a line, each telling its failure; any memory error or leak fails.
set -euo pipefail
valgrind=$1
tool=$2
config=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$config" "$dir/ZORVIK.CFG"
cd "$dir"
"$valgrind" --quiet --error-exitcode=99 --leak-check=full --show-leak-kinds=all \
  --errors-for-leak-kinds=all "$tool" </dev/null >/dev/null
grep -q '^midx:= 3;' ZVDAT.MH
# The missing-file path as well: it shows a panel and ends on end of input.
rm ZORVIK.CFG
status=0
"$valgrind" --quiet --error-exitcode=99 --leak-check=full --show-leak-kinds=all \
  --errors-for-leak-kinds=all "$tool" </dev/null >/dev/null || status=$?
[ "$status" -eq 53 ]
printf 'ClkCol 14,1\r\nBody 3\r\n' >ZORVIK.CFG
status=0
"$valgrind" --quiet --error-exitcode=99 --leak-check=full --show-leak-kinds=all \
  --errors-for-leak-kinds=all "$tool" </dev/null >/dev/null 2>message.txt || status=$?
[ "$status" -eq 5 ]
grep -q '^zvsw: ZORVIK.CFG:2: Body ' message.txt
