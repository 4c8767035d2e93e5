#!/usr/bin/env bash
# The Windows archive as shipped: one top directory named as the file, and in
# it zvsw.exe as built, README.txt and the manual page as zvsw.txt beside it,
# both for Notepad (UTF-8 with a byte-order mark, every line ended by CR LF),
# and the example. Its members are sorted, all of one time, and carry no
# extra fields (owners and times of the machine that packed them), so that
# the same commit gives the same bytes.
# Usage: windows_zip.sh ZIP EXE TOP
set -euo pipefail
python3 - "$1" "$2" "$3" <<'PY'
import sys, zipfile
path, exe_path, top = sys.argv[1:]
archive = zipfile.ZipFile(path)
entries = archive.infolist()
names = [e.filename for e in entries]
print(path + ":", " ".join(names))
problems = []
if names != sorted(names) or any(not n.startswith(top + "/") for n in names):
    problems.append("members not sorted, or not all under %s/" % top)
if len({e.date_time for e in entries}) != 1 or any(e.extra for e in entries):
    problems.append("members of different times, or with extra fields")
files = {n[len(top) + 1:]: n for n in names if not n.endswith("/")}
if sorted(files) != ["README.txt", "examples/ZORVIK.CFG", "zvsw.exe", "zvsw.txt"]:
    problems.append("files: %s" % sorted(files))
elif archive.read(files["zvsw.exe"]) != open(exe_path, "rb").read():
    problems.append("zvsw.exe is not " + exe_path)
else:
    for name in ("README.txt", "zvsw.txt"):
        text = archive.read(files[name])
        if not (text.startswith(b"\xef\xbb\xbf") and text.count(b"\n") == text.count(b"\r\n") > 20):
            problems.append(name + " is not for Notepad")
print("\n".join(problems))
sys.exit(1 if problems else 0)
PY
