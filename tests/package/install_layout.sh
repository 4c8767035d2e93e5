#!/usr/bin/env bash
# cmake --install lays the files out under any prefix, and the manual page
# names the example where it is then.
# Usage: install_layout.sh BUILD_DIRECTORY
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/zvsw share/man/man1/zvsw.1 share/doc/zvsw/README.md \
  share/doc/zvsw/examples/ZORVIK.CFG share/nano/zvsw.nanorc share/vim/vimfiles/syntax/zorvik.vim \
  share/vim/vimfiles/ftdetect/zorvik.vim; do
  [[ -f $prefix/$file ]] || { echo "cmake --install made no $file"; exit 1; }
done
grep -qF "$prefix/share/doc/zvsw/examples/ZORVIK.CFG" "$prefix/share/man/man1/zvsw.1" ||
  { echo "the installed manual page does not name $prefix/share/doc/zvsw/examples/ZORVIK.CFG"; exit 1; }
echo "cmake --install layout"
