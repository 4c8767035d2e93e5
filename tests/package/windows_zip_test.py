#!/usr/bin/env python3
"""windows_zip.sh on zips made here: the zip as tools/release makes it passes,
and each fault that would make it differ from the built executable, from
what Notepad shows well or from a rebuild fails and is named.

Usage: windows_zip_test.py
"""
import os
import subprocess
import tempfile
import unittest
import zipfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "windows_zip.sh")
TOP = "zvsw-9.9.9-win64"
WHEN = (2024, 1, 2, 3, 4, 6)
EXE = b"MZ the tool"
TEXT = b"\xef\xbb\xbf" + b"a line\r\n" * 21
FILES = {"README.txt": TEXT, "examples/ZORVIK.CFG": b"ClkCol 14,1\r\n", "zvsw.exe": EXE,
         "zvsw.txt": TEXT}


def make_zip(path, files=None, order=sorted, when=None, extra=b""):
    """The zip as tools/release writes it; when(name) and extra alter members."""
    files = dict(FILES if files is None else files)
    names = {TOP + "/", TOP + "/examples/"} | {TOP + "/" + name for name in files}
    with zipfile.ZipFile(path, "w") as out:
        for name in order(names):
            entry = zipfile.ZipInfo(name, (when and when(name)) or WHEN)
            entry.create_system = 3
            entry.extra = extra if name.endswith(".exe") else b""
            if name.endswith("/"):
                entry.external_attr = (0o40755 << 16) | 0x10
                out.writestr(entry, b"")
            else:
                entry.external_attr = 0o100644 << 16
                entry.compress_type = zipfile.ZIP_DEFLATED
                out.writestr(entry, files[name[len(TOP) + 1:]])


class WindowsZipCheckTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.exe = os.path.join(self.scratch.name, "zvsw.exe")
        with open(self.exe, "wb") as f:
            f.write(EXE)
        self.zip = os.path.join(self.scratch.name, TOP + ".zip")

    def tearDown(self):
        self.scratch.cleanup()

    def check(self):
        done = subprocess.run([CHECK, self.zip, self.exe, TOP], stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, text=True)
        return done.returncode, done.stdout

    def test_the_zip_as_made_passes(self):
        make_zip(self.zip)
        status, output = self.check()
        self.assertEqual(status, 0, output)

    def test_each_fault_fails_and_is_named(self):
        cases = [
            ("order", dict(order=lambda names: sorted(names, reverse=True)), "not sorted"),
            ("time", dict(when=lambda name: (2024, 1, 2, 3, 4, 8) if "README" in name else None),
             "members of different times"),
            ("extra field", dict(extra=b"UT\x05\x00\x01\x00\x00\x00\x00"), "with extra fields"),
            ("no example", dict(files={k: v for k, v in FILES.items() if "examples" not in k}),
             "files: ['README.txt', 'zvsw.exe', 'zvsw.txt']"),
            ("other executable", dict(files={**FILES, "zvsw.exe": EXE + b"!"}),
             "zvsw.exe is not"),
            ("no byte-order mark", dict(files={**FILES, "zvsw.txt": TEXT[3:]}),
             "zvsw.txt is not for Notepad"),
            ("bare line feed", dict(files={**FILES, "README.txt": TEXT + b"last\n"}),
             "README.txt is not for Notepad"),
        ]
        for name, fault, message in cases:
            with self.subTest(fault=name):
                make_zip(self.zip, **fault)
                status, output = self.check()
                self.assertEqual(status, 1, output)
                self.assertIn(message, output)


if __name__ == "__main__":
    unittest.main(verbosity=2)
