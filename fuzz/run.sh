#!/usr/bin/env bash
# Builds the fuzz targets with clang++ (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for a bounded time.
#
# Usage: fuzz/run.sh SECONDS [TARGET...]
#   SECONDS  time per target (libFuzzer -max_total_time); 0 only builds them
#   TARGET   convert_fuzzer and/or parse_number_fuzzer (default: both, one after the other);
#            parse_number_fuzzer compares with the long double reading and needs x86-64
# Environment: ZVSW_FUZZ_BUILD     build directory (default build-fuzz in the repository)
#              ZVSW_FUZZ_JOBS      parallel workers per target (default 1)
#              ZVSW_FUZZ_PARALLEL  targets run side by side (default 1); each
#                                  one's report follows when all have ended
#
# New corpus entries and crash files go to a temporary directory, never into
# the repository; the seed corpus under fuzz/corpus/ and the dictionary
# fuzz/parse_number.dict are only read. The script
# exits non-zero when a target finds a crash or a failed check; it then keeps
# the temporary directory, prints its path and shows the crashing input.
set -euo pipefail

if [[ $# -lt 1 || ! $1 =~ ^[0-9]+$ ]]; then
  echo "usage: $0 SECONDS [TARGET...]" >&2
  exit 2
fi
seconds=$1
shift
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(convert_fuzzer parse_number_fuzzer)

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${ZVSW_FUZZ_BUILD:-$repo/build-fuzz}")
jobs=${ZVSW_FUZZ_JOBS:-1}
parallel=${ZVSW_FUZZ_PARALLEL:-1}

CXX=clang++ cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZVSW_FUZZ=ON -DBUILD_TESTING=OFF -DZVSW_WERROR=ON >/dev/null
build_log=$(mktemp)
cmake --build "$build" --target "${targets[@]}" >"$build_log" 2>&1 || { cat "$build_log"; exit 1; }
rm -f "$build_log"
[[ $seconds -gt 0 ]] || exit 0

# Runs one target and reports on it; fails when it found a fault.
fuzz() {
  local target=$1 seeds max_len work scratch rc logs artifacts artifact dictionary='' options=()
  case $target in
    convert_fuzzer) seeds=$repo/fuzz/corpus/convert; max_len=40000 ;;
    parse_number_fuzzer) seeds=$repo/fuzz/corpus/parse_number; max_len=256
      dictionary=$repo/fuzz/parse_number.dict ;;
    *) echo "unknown target $target" >&2; exit 2 ;;
  esac
  work=$(mktemp -d "${TMPDIR:-/tmp}/zvsw-$target.XXXXXX")
  mkdir "$work/corpus"
  # libFuzzer starts its workers through the shell with their arguments
  # unquoted. They name only the work directory's own entries, relative to it,
  # so a space in the path of the checkout or the build cannot split them.
  ln -s "$build/fuzz/$target" "$work/fuzzer"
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
    return 1
  fi
  rm -rf "$work"
}

status=0
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
for ((first = 0; first < ${#targets[@]}; first += parallel)); do
  batch=("${targets[@]:first:parallel}")
  for target in "${batch[@]}"; do
    fuzz "$target" >"$reports/$target" 2>&1 &
  done
  for target in "${batch[@]}"; do
    wait -n || status=1
  done
  for target in "${batch[@]}"; do
    cat "$reports/$target"
  done
done
exit $status
