#!/usr/bin/env bash
# The syntax files for nano and vim lie in an installed tree where the editors
# look, readable by all, and their keyword patterns name exactly the keywords
# of the keyword table (src/config/keyword_table.h of these sources).
# Each TREE is a Debian package, a tarball of the release files, or an
# installed tree's top: usr/ of an unpacked Debian package, the top directory
# of an unpacked tarball, a `cmake --install` prefix.
# Usage: editor_files.sh TREE...
set -euo pipefail
# Bytes, not characters: the nano file holds bytes that are no UTF-8.
export LC_ALL=C
table=$(cd "$(dirname "$0")/../.." && pwd)/src/config/keyword_table.h
if [[ $# -gt 1 ]]; then
  for tree in "$@"; do "$0" "$tree"; done
  exit 0
fi
prefix=$1
case $prefix in
  *.deb | *.tar.gz)
    unpacked=$(mktemp -d)
    trap 'rm -rf "$unpacked"' EXIT
    if [[ $prefix == *.deb ]]; then
      dpkg-deb -x "$prefix" "$unpacked"
      prefix=$unpacked/usr
    else
      tar -xzf "$prefix" -C "$unpacked"
      prefix=$(echo "$unpacked"/*)
    fi
    ;;
esac
nanorc=$prefix/share/nano/zvsw.nanorc
syntax=$prefix/share/vim/vimfiles/syntax/zorvik.vim
ftdetect=$prefix/share/vim/vimfiles/ftdetect/zorvik.vim

fail() { echo "$*"; exit 1; }
for file in "$nanorc" "$syntax" "$ftdetect"; do
  [[ -f $file ]] || fail "no $file"
  [[ $(stat -c %a "$file") == 644 ]] || fail "$file has mode $(stat -c %a "$file"), not 644"
done

# The table's rows read {"Keyword", kKind, {...}}; a keyword may end in a blank.
expected=$(sed -n 's/^ *{"\([^"]*\)", k[A-Za-z]*, {.*/\1/p' "$table" | sort)
[[ -n $expected ]] || fail "no keywords read from $table"
# The keywords that an editor's patterns name, one a line, are the table's.
same_keywords() {
  [[ $2 == "$expected" ]] ||
    fail "the $1 syntax's keywords differ from the table's (< table, > $1):" \
      "$(diff <(echo "$expected") <(echo "$2"))"
}
# nano: the alternatives of the last rule, which paints the keyword.
same_keywords nano "$(grep -a '^color ' "$nanorc" | tail -n 1 | sed 's/^[^"]*"^(\(.*\))"$/\1/' |
  tr '|' '\n' | sort)"
# vim: the alternatives of the items that start a keyword line.
same_keywords vim "$(grep -E '^syn match zorvik(Keyword|Switch) ' "$syntax" |
  sed 's/^[^/]*\/^\\%(\(.*\)\\)\/.*/\1/' | sed 's/\\|/\n/g' | sort)"
grep -qF 'set filetype=zorvik' "$ftdetect" || fail "$ftdetect sets no file type zorvik"
echo "the syntax files for nano and vim under $prefix name the table's $(wc -l <<<"$expected") keywords"
