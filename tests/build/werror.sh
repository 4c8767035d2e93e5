#!/usr/bin/env bash
# A compiler warning fails the build with ZVSW_WERROR=ON only: a header
# included into one source brings a warning in.
# Usage: werror.sh SOURCE_DIRECTORY WORK_DIRECTORY
set -euo pipefail
source=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
echo 'static void zvsw_unused() {}  // -Wunused-function' >"$work/warning.h"
object=CMakeFiles/zvsw.dir/src/main.cpp.o
log=$work/build.log
for werror in OFF ON; do
  cmake -S "$source" -B "$work/warning-$werror" -G Ninja -DBUILD_TESTING=OFF \
    -DZVSW_WERROR=$werror -DCMAKE_CXX_FLAGS="-include $work/warning.h" >/dev/null
  if cmake --build "$work/warning-$werror" --target "$object" >"$log" 2>&1; then
    [[ $werror == OFF ]] || { cat "$log"; echo "a warning passed with ZVSW_WERROR=ON"; exit 1; }
  else
    [[ $werror == ON ]] || { cat "$log"; echo "a warning failed with ZVSW_WERROR=OFF"; exit 1; }
  fi
  grep -q 'Wunused-function' "$log" || { cat "$log"; exit 1; }
done
rm -rf "$work"
echo "a compiler warning fails the build with ZVSW_WERROR=ON only"
