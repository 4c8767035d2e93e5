#!/usr/bin/env bash
# Runs one built fuzz target for a bounded time and reports on it; the fuzz
# build registers each target with ctest through this (fuzz/CMakeLists.txt).
#
# Usage: fuzz/fuzz_target.sh FUZZER SEEDS MAX_LEN [DICTIONARY]
#   FUZZER      the built target
#   SEEDS       its seed corpus, only read
#   MAX_LEN     the longest input to try
#   DICTIONARY  a libFuzzer dictionary
# Environment: ZVSW_FUZZ_SECONDS  time for the target (default 30)
#              ZVSW_FUZZ_JOBS     parallel workers (default: one for each CPU)
#
# New corpus entries and crash files go to a temporary directory, never into
# the repository. The script exits non-zero when the target finds a crash or
# a failed check; it then keeps the temporary directory, prints its path and
# shows the crashing input.
set -euo pipefail

if [[ $# -lt 3 ]]; then
  echo "usage: $0 FUZZER SEEDS MAX_LEN [DICTIONARY]" >&2
  exit 2
fi
fuzzer=$1
seeds=$2
max_len=$3
dictionary=${4:-}
seconds=${ZVSW_FUZZ_SECONDS:-30}
jobs=${ZVSW_FUZZ_JOBS:-$(nproc)}
target=$(basename "$fuzzer")
options=()

work=$(mktemp -d "${TMPDIR:-/tmp}/zvsw-$target.XXXXXX")
mkdir "$work/corpus"
# libFuzzer starts its workers through the shell with their arguments
# unquoted. They name only the work directory's own entries, relative to it,
# so a space in the path of the checkout or the build cannot split them.
ln -s "$fuzzer" "$work/fuzzer"
ln -s "$seeds" "$work/seeds"
if [[ -n $dictionary ]]; then
  ln -s "$dictionary" "$work/dictionary"
  options+=(-dict=dictionary)
fi
# The conversion target writes a header file for every input: keep it in
# memory when the machine has a tmpfs at /dev/shm.
if [[ -d /dev/shm && -w /dev/shm ]]; then
  scratch=$(mktemp -d "/dev/shm/zvsw-$target.XXXXXX")
else
  scratch=$work/tmp
  mkdir "$scratch"
fi
# AddressSanitizer keeps freed memory from reuse for a while, to catch a use
# after it is freed: 256 MiB by default, which a target that runs thousands
# of inputs a second passes through in moments, each input's buffers then
# coming from fresh pages. 16 MiB still holds the memory of many inputs.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16}
echo "== $target: ${seconds}s, $jobs worker(s), work directory $work"
set +e
(
  cd "$work"  # libFuzzer writes its worker logs into the current directory
  TMPDIR=$scratch ./fuzzer -max_total_time="$seconds" -max_len="$max_len" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=./ \
    -jobs="$jobs" -workers="$jobs" "${options[@]}" corpus seeds 2>log.txt
)
rc=$?
set -e
rm -rf "$scratch"
logs=("$work/log.txt")
if [[ $jobs -gt 1 ]]; then logs=("$work"/fuzz-*.log); fi  # one log per worker
grep -h -E '^(stat::|Done)' "${logs[@]}" || true
mapfile -t artifacts < <(find "$work" -maxdepth 1 -type f \( -name 'crash-*' -o \
  -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | sort)
if [[ $rc -ne 0 || ${#artifacts[@]} -gt 0 ]]; then
  echo "!! $target failed (exit status $rc); log and inputs kept in $work" >&2
  grep -h -E 'check failed|ERROR: |SUMMARY: ' "$work"/*.log "$work/log.txt" 2>/dev/null | head -20 >&2 || true
  for artifact in "${artifacts[@]}"; do
    echo "-- $artifact" >&2
    head -c 640 "$artifact" | xxd >&2
    echo "   ($(stat -c %s "$artifact") bytes)" >&2
  done
  exit 1
fi
rm -rf "$work"
