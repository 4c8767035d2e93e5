#!/usr/bin/env bash
# zvsw.exe as users get it: no symbols, no path of the machine that built
# it, and only system DLLs to load.
# Usage: windows_exe.sh EXE OBJDUMP SOURCE_DIRECTORY
set -euo pipefail
exe=$1
objdump=$2
source=$3
"$objdump" -t "$exe" | grep -q 'no symbols' || { echo "$exe has symbols"; exit 1; }
! grep -qF "$source" "$exe" || { echo "$exe holds the path $source"; exit 1; }
dlls=$("$objdump" -p "$exe" | sed -n 's/^\tDLL Name: //p' | sort | tr '\n' ' ')
[[ $dlls == "KERNEL32.dll msvcrt.dll " ]] || { echo "$exe imports $dlls"; exit 1; }
echo "$exe ($(stat -c %s "$exe") bytes) is stripped and imports $dlls"
