#!/usr/bin/env bash
# Runs the Windows tool (under the given emulator, wine) and the POSIX tool on
# each configuration file, each in a directory of its own with no input: the
# exit statuses must be the same, and so must the headers and the messages on
# standard error, byte for byte.
set -euo pipefail
emulator=$1
windows_tool=$2
posix_tool=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for config in "$@"; do
  name=$(basename "$config")
  declare -A status=()
  for side in posix windows; do
    mkdir -p "$work/$name/$side"
    cp "$config" "$work/$name/$side/ZORVIK.CFG"
  done
  status[posix]=0
  (cd "$work/$name/posix" && "$posix_tool" </dev/null >/dev/null 2>../posix.err) ||
    status[posix]=$?
  status[windows]=0
  (cd "$work/$name/windows" && "$emulator" "$windows_tool" </dev/null >/dev/null 2>../windows.err) ||
    status[windows]=$?
  if [ "${status[posix]}" != "${status[windows]}" ]; then
    echo "$name: exit status ${status[posix]} on POSIX, ${status[windows]} on Windows"
    failed=1
  fi
  if ! cmp "$work/$name/posix/ZVDAT.MH" "$work/$name/windows/ZVDAT.MH"; then
    echo "$name: the headers differ"
    failed=1
  fi
  if ! cmp "$work/$name/posix.err" "$work/$name/windows.err"; then
    echo "$name: the messages differ"
    failed=1
  fi
  echo "$name: exit status ${status[posix]}, $(wc -c <"$work/$name/posix/ZVDAT.MH") header bytes"
done
exit "$failed"
