#!/usr/bin/env bash
# Runs another build of the tool (for Windows under wine, for another CPU
# under qemu-user) and this machine's POSIX tool on each configuration, each
# in a directory of its own with no input: the exit statuses must be the same,
# and so must the headers and the messages on standard error, byte for byte.
#
# Usage: same_as_host.sh POSIX_TOOL CONFIG... -- COMMAND...
#   CONFIG   a configuration file, or a directory whose files are all taken;
#            a directory without any fails, as it would check nothing
#   COMMAND  runs the other tool: its emulator with its arguments, then the tool
set -euo pipefail
posix_tool=$1
shift
configs=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  if [ -d "$1" ]; then
    mapfile -t found < <(find "$1" -maxdepth 1 -type f | sort)
    if [ ${#found[@]} -eq 0 ]; then
      echo "$1: no configurations (the program tests of the POSIX build keep them there)"
      exit 1
    fi
    configs+=("${found[@]}")
  else
    configs+=("$1")
  fi
  shift
done
[ $# -gt 1 ] || { echo "usage: $0 POSIX_TOOL CONFIG... -- COMMAND..." >&2; exit 2; }
shift
command=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
differing=0
declare -A count=()
for config in "${configs[@]}"; do
  name=$(basename "$config")
  for side in posix other; do
    rm -rf "${work:?}/$side"
    mkdir "$work/$side"
    cp "$config" "$work/$side/ZORVIK.CFG"
  done
  same=1
  posix_status=0
  (cd "$work/posix" && "$posix_tool" </dev/null >/dev/null 2>../posix.err) || posix_status=$?
  other_status=0
  (cd "$work/other" && "${command[@]}" </dev/null >/dev/null 2>../other.err) || other_status=$?
  # Two endings the tool never gives itself come from outside, from the
  # emulator's own housekeeping (each seen once in a while under wine): a
  # SIGKILL (137), and status 1 with no header made and nothing said, a
  # program that was never started (the tool has no status 1, and makes or
  # empties its header before any failure it does not tell). That run is
  # made once more, on a fresh copy, and said so; a second such ending counts.
  if [ "$other_status" = 137 ] ||
    { [ "$other_status" = 1 ] && [ ! -e "$work/other/ZVDAT.MH" ] && [ ! -s "$work/other.err" ]; }; then
    echo "$name: the other tool ended from outside (status $other_status); run once more"
    rm -rf "${work:?}/other"
    mkdir "$work/other"
    cp "$config" "$work/other/ZORVIK.CFG"
    other_status=0
    (cd "$work/other" && "${command[@]}" </dev/null >/dev/null 2>../other.err) || other_status=$?
  fi
  if [ "$posix_status" != "$other_status" ]; then
    echo "$name: exit status $posix_status here, $other_status from ${command[*]}"
    same=0
  fi
  if [ -e "$work/posix/ZVDAT.MH" ] || [ -e "$work/other/ZVDAT.MH" ]; then
    if ! cmp "$work/posix/ZVDAT.MH" "$work/other/ZVDAT.MH"; then
      echo "$name: the headers differ"
      same=0
    fi
  fi
  if ! cmp "$work/posix.err" "$work/other.err"; then
    echo "$name: the messages differ"
    same=0
  fi
  [ "$same" -eq 1 ] || differing=$((differing + 1))
  count[$posix_status]=$((${count[$posix_status]:-0} + 1))
done
summary=""
for status in $(printf '%s\n' "${!count[@]}" | sort -n); do
  summary+=" ${count[$status]} with exit status $status,"
done
echo "${#configs[@]} configurations:${summary%,}; $differing differ"
[ "$differing" -eq 0 ]
