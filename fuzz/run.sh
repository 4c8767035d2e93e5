#!/usr/bin/env bash
# Builds the fuzz targets with clang++ (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for a bounded time, as the tests
# of the fuzz build (label fuzz; fuzz/fuzz_target.sh runs one).
#
# Usage: fuzz/run.sh SECONDS [TARGET...]
#   SECONDS  time per target (libFuzzer -max_total_time); 0 only builds them
#   TARGET   convert_fuzzer and/or parse_number_fuzzer (default: both, one after the other);
#            parse_number_fuzzer compares with the long double reading and needs x86-64
# Environment: ZVSW_FUZZ_BUILD     build directory (default build-fuzz in the repository,
#                                  the fuzz preset's)
#              ZVSW_FUZZ_JOBS      parallel workers per target (default: one for each CPU)
#              ZVSW_FUZZ_PARALLEL  targets run side by side (default 1)
#
# The seed corpus under fuzz/corpus/ and the dictionary fuzz/parse_number.dict
# are only read. Each target's figures (libFuzzer's runs and executions a
# second) are printed at the end. The script exits non-zero when a target
# finds a crash or a failed check; the report of that target tells where its
# inputs were kept.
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

(cd "$repo" && cmake --preset fuzz -B "$build" >/dev/null)
build_log=$(mktemp)
cmake --build "$build" --target "${targets[@]}" >"$build_log" 2>&1 || { cat "$build_log"; exit 1; }
rm -f "$build_log"
[[ $seconds -gt 0 ]] || exit 0

names=$(IFS='|'; echo "${targets[*]}")
ZVSW_FUZZ_SECONDS=$seconds ctest --test-dir "$build" -R "^($names)\$" \
  -j "${ZVSW_FUZZ_PARALLEL:-1}" --output-on-failure
# ctest shows what a passing target printed only in its log: its runs and
# executions a second.
grep -h -E '^(== |Done |stat::)' "$build/Testing/Temporary/LastTest.log" || true
