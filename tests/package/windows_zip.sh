#!/usr/bin/env bash
# The Windows archive: zvsw.exe as built, with the README and the example
# beside it.
# Usage: windows_zip.sh ZIP EXE
set -euo pipefail
python3 - "$1" "$2" <<'PY'
import sys, zipfile
archive = zipfile.ZipFile(sys.argv[1])
names = {n.split("/", 1)[-1]: n for n in archive.namelist()}
print(sys.argv[1] + ":", " ".join(sorted(names)))
exe = archive.read(names["zvsw.exe"]) if "zvsw.exe" in names else b""
sys.exit(sorted(names) != ["README.md", "ZORVIK.CFG", "zvsw.exe"]
         or exe != open(sys.argv[2], "rb").read())
PY
