#!/usr/bin/env bash
# The Windows archive: zvsw.exe as built, README.txt and the manual page as
# zvsw.txt beside it, both for Notepad (UTF-8 with a byte-order mark, every
# line ended by CR LF), and the example.
# Usage: windows_zip.sh ZIP EXE
set -euo pipefail
python3 - "$1" "$2" <<'PY'
import sys, zipfile
archive = zipfile.ZipFile(sys.argv[1])
names = {n.split("/", 1)[-1]: n for n in archive.namelist() if not n.endswith("/")}
print(sys.argv[1] + ":", " ".join(sorted(names)))
exe = archive.read(names["zvsw.exe"]) if "zvsw.exe" in names else b""
texts = [archive.read(names[n]) for n in ("README.txt", "zvsw.txt") if n in names]
for_notepad = all(t.startswith(b"\xef\xbb\xbf") and t.count(b"\n") == t.count(b"\r\n") > 20
                  for t in texts)
sys.exit(sorted(names) != ["README.txt", "examples/ZORVIK.CFG", "zvsw.exe", "zvsw.txt"]
         or exe != open(sys.argv[2], "rb").read() or not for_notepad)
PY
