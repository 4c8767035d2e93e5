#!/usr/bin/env bash
# A build as a user makes it, without GoogleTest and libvterm: it configures
# with one message that leaves the tests out, and builds the tool and no
# test program. With -DBUILD_TESTING=ON the same configuration fails. The
# packages are hidden from CMake and pkg-config.
# Usage: plain_build.sh SOURCE_DIRECTORY BUILD_DIRECTORY [--asking-for-tests]
set -euo pipefail
source=$1
build=$2
asking=${3:-}
rm -rf "$build"
mkdir -p "$build.no-pkgconfig"
hidden=(env PKG_CONFIG_LIBDIR="$build.no-pkgconfig" PKG_CONFIG_PATH=
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if [[ $asking == --asking-for-tests ]]; then
  if "${hidden[@]}" -DBUILD_TESTING=ON >"$log" 2>&1; then
    echo "configuring with -DBUILD_TESTING=ON and no GoogleTest succeeded"
    exit 1
  fi
  grep -q GTest "$log" || { cat "$log"; exit 1; }
  echo "tests asked for without their packages fail to configure"
  rm -rf "$build"
  exit 0
fi
"${hidden[@]}" 2>&1 | tee "$log"
[[ $(grep -c 'left out' "$log") -eq 1 ]] && grep -q 'left out all tests' "$log"
cmake --build "$build" -j "$(nproc)" >"$log" 2>&1 || { cat "$log"; exit 1; }
[[ -x $build/zvsw && ! -e $build/zvsw_unit_tests ]]
echo "plain build without the test packages"
