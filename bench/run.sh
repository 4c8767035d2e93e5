#!/usr/bin/env bash
# Whole-tool benchmark: builds a Release tool and the floor programs (the
# bench preset), generates large configurations in a temporary directory and
# prints, side by side:
#   - a typical run, the example configuration with no terminal: the tool's
#     time over that of a C program making the same system calls
#     (bench/start_floor.c), start-up included        (goal <= 1.1)
#   - the tool's time over the floor's on a keyword file   (goal <= 1.15)
#   - on a file of 1,000,000 comment lines (62.7 MB): the tool's time over `wc -l FILE`,
#     which also has to find every line end (goal <= 1.3), and over `cat FILE > /dev/null`
#     (goal <= 2)
#   - on a UTF-16 file of comment lines (60 MB, with a byte-order mark): the tool's
#     time over `iconv -f UTF-16 -t UTF-8 FILE > /dev/null` (goal <= 1)
#   - the tool's peak resident memory for a 1 MB and a 100 MB configuration
#     (goal: the same within 10%, under 4 MB)
#
# On a virtual machine the speed of whole runs drifts by 20% and more; the
# ratios are taken round by round to cancel most of that, yet two invocations
# can still differ by several hundredths. Judge a goal on a few invocations.
#
# Usage: bench/run.sh [RUNS]      RUNS timed runs of each program (default 7)
# Environment: ZVSW_BENCH_LINES   keyword lines of the timed keyword file (default 1000000)
#              ZVSW_BENCH_COMMENT_LINES  lines of the comment file (default 1000000)
#              ZVSW_BENCH_SMALL_BYTES, ZVSW_BENCH_LARGE_BYTES  sizes of the two configurations
#                                 of the memory measurement (default 1000000, 100000000)
#              ZVSW_BENCH_UTF16_BYTES  size of the UTF-16 file timed against iconv (default 60000000)
#              ZVSW_BENCH_BUILD   build directory (default build-bench in the repository, the
#                                 bench preset's)
#              ZVSW_BENCH_TYPICAL_ONLY=1  measure the typical run alone
#              ZVSW_BENCH_DIR     where the files go (default /dev/shm when writable, else
#                                 TMPDIR or /tmp). On ext4 here single runs varied by
#                                 seconds, the writing back of the header files playing its
#                                 part (ext4 starts it when a file cut to zero is closed);
#                                 on tmpfs the times are those of the programs themselves.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-7}
lines=${ZVSW_BENCH_LINES:-1000000}
comment_lines=${ZVSW_BENCH_COMMENT_LINES:-1000000}
small_bytes=${ZVSW_BENCH_SMALL_BYTES:-1000000}
large_bytes=${ZVSW_BENCH_LARGE_BYTES:-100000000}
utf16_bytes=${ZVSW_BENCH_UTF16_BYTES:-60000000}
build=${ZVSW_BENCH_BUILD:-$repo/build-bench}

# GNU time (the memory measurement), Google Benchmark and the compiler.
"$repo/tools/install-test-deps" bench

# The bench preset's build (Release, the benchmarks), configured once.
if [[ ! -f $build/CMakeCache.txt ]]; then
  (cd "$repo" && cmake --preset bench -B "$build" >/dev/null)
fi
cmake --build "$build" --target zvsw zvsw_floor zvsw_start_floor >/dev/null

if [[ -n ${ZVSW_BENCH_DIR:-} ]]; then
  base=$ZVSW_BENCH_DIR
elif [[ -d /dev/shm && -w /dev/shm ]]; then
  base=/dev/shm
else
  base=${TMPDIR:-/tmp}
fi
work=$(mktemp -d "$base/zvsw-bench.XXXXXX")
echo "files in $work" >&2
trap 'rm -rf "$work"' EXIT
mkdir "$work/typical"
cp "$repo/examples/ZORVIK.CFG" "$work/typical/"
measure=(python3 "$repo/bench/measure.py" --runs "$runs" --tool "$build/zvsw"
  --floor "$build/bench/zvsw_floor" --start-floor "$build/bench/zvsw_start_floor"
  --typical "$work/typical")
if [[ ${ZVSW_BENCH_TYPICAL_ONLY:-} == 1 ]]; then
  "${measure[@]}" --typical-only
  exit
fi

mkdir "$work/keywords" "$work/comments" "$work/utf16" "$work/small" "$work/large"
gen() { python3 "$repo/bench/gen_config.py" "$@"; }
gen keywords "$work/keywords/ZORVIK.CFG" --lines "$lines" --seed 1
gen comments "$work/comments/ZORVIK.CFG" --lines "$comment_lines" --seed 2
gen comments "$work/utf16/ZORVIK.CFG" --bytes "$utf16_bytes" --utf16 --seed 5
gen keywords "$work/small/ZORVIK.CFG" --bytes "$small_bytes" --seed 3
gen keywords "$work/large/ZORVIK.CFG" --bytes "$large_bytes" --seed 4

"${measure[@]}" --keywords "$work/keywords" --comments "$work/comments/ZORVIK.CFG" \
  --comments-dir "$work/comments" --utf16 "$work/utf16" --small "$work/small" \
  --large "$work/large"
