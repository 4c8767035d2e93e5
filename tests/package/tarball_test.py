#!/usr/bin/env python3
"""tarball.py on tarballs made here beside a small Debian package: the tarball
as tools/release makes it passes, and each fault that would make it differ
from the package or from a rebuild fails and is named.

Usage: tarball_test.py
"""
import gzip
import io
import os
import subprocess
import sys
import tarfile
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tarball.py")
TOP = "zvsw-9.9.9-linux-test"
WHEN = 1700000000
TOOL = b"\x7fELF the static tool"
COPYRIGHT = b"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
PAGE = b'.TH ZVSW 1\n.I /usr/local/share/doc/zvsw/examples/ZORVIK.CFG\n'
FILES = {
    "bin/zvsw": TOOL,
    "share/doc/zvsw/README.md": b"# zvsw\n",
    "share/doc/zvsw/copyright": COPYRIGHT,
    "share/doc/zvsw/examples/ZORVIK.CFG": b"ClkCol 14,1\r\n",
    "share/man/man1/zvsw.1": PAGE,
}


def make_deb(directory):
    """A Debian package whose usr/bin/zvsw is TOOL, of the time WHEN."""
    root = os.path.join(directory, "root")
    os.makedirs(os.path.join(root, "DEBIAN"))
    os.makedirs(os.path.join(root, "usr", "bin"))
    with open(os.path.join(root, "DEBIAN", "control"), "w", encoding="utf-8") as f:
        f.write("Package: zvsw\nVersion: 9.9.9\nArchitecture: all\nMaintainer: t <t@t.invalid>\n"
                "Description: t\n")
    tool = os.path.join(root, "usr", "bin", "zvsw")
    with open(tool, "wb") as f:
        f.write(TOOL)
    os.chmod(tool, 0o755)
    os.utime(tool, (WHEN, WHEN))
    deb = os.path.join(directory, "zvsw.deb")
    subprocess.run(["dpkg-deb", "--root-owner-group", "--build", root, deb], check=True,
                   stdout=subprocess.DEVNULL)
    return deb


def members(files):
    """TOP, its directories and files in GNU tar's name order."""
    paths = {TOP}
    for name in files:
        parts = name.split("/")
        for i in range(1, len(parts) + 1):
            paths.add("/".join([TOP] + parts[:i]))
    order = []

    def walk(path):
        order.append(path)
        for child in sorted((p for p in paths if os.path.dirname(p) == path), key=str.encode):
            walk(child)

    walk(TOP)
    return order


def make_tarball(path, files=None, order=None, change=None, gzip_name="", gzip_time=0):
    """The tarball as tools/release makes it; change(TarInfo) alters a member."""
    files = dict(FILES if files is None else files)
    raw = io.BytesIO()
    with tarfile.open(fileobj=raw, mode="w", format=tarfile.GNU_FORMAT) as archive:
        for name in (order or members(files)):
            relative = name[len(TOP) + 1:]
            info = tarfile.TarInfo(name)
            info.mtime = WHEN
            info.uid = info.gid = 0
            info.uname = info.gname = ""
            if relative in files:
                info.size = len(files[relative])
                info.mode = 0o755 if relative == "bin/zvsw" else 0o644
            else:
                info.type = tarfile.DIRTYPE
                info.mode = 0o755
            if change:
                change(info)
            data = io.BytesIO(files[relative]) if relative in files else None
            archive.addfile(info, data)
    with open(path, "wb") as out:
        with gzip.GzipFile(filename=gzip_name, mode="wb", fileobj=out, mtime=gzip_time) as packed:
            packed.write(raw.getvalue())


class TarballCheckTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.deb = make_deb(self.scratch.name)
        self.copyright = os.path.join(self.scratch.name, "copyright")
        with open(self.copyright, "wb") as f:
            f.write(COPYRIGHT)
        self.tarball = os.path.join(self.scratch.name, TOP + ".tar.gz")

    def tearDown(self):
        self.scratch.cleanup()

    def check(self):
        done = subprocess.run([CHECK, self.tarball, self.deb, self.copyright],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        return done.returncode, done.stdout

    def test_the_tarball_as_made_passes(self):
        make_tarball(self.tarball)
        status, output = self.check()
        self.assertEqual(status, 0, output)

    def test_each_fault_fails_and_is_named(self):
        def owner(info):
            if info.name.endswith("README.md"):
                info.uid, info.uname = 1000, "builder"

        def group_writable(info):
            if info.name.endswith("zvsw.1"):
                info.mode = 0o664

        def later(info):
            if info.name.endswith("ZORVIK.CFG"):
                info.mtime = WHEN + 1

        unsorted = members(FILES)
        unsorted[1:3] = reversed(unsorted[1:3])
        cases = [
            ("gzip name", dict(gzip_name="x.tar"), "gzip header carries a name or a time"),
            ("gzip time", dict(gzip_time=WHEN), "gzip header carries a name or a time"),
            ("owner", dict(change=owner), "README.md is owned by builder"),
            ("mode", dict(change=group_writable), "zvsw.1 has mode 664"),
            ("time", dict(change=later), "ZORVIK.CFG has the time %d" % (WHEN + 1)),
            ("order", dict(order=unsorted), "members not in name order"),
            ("binary", dict(files={**FILES, "bin/zvsw": TOOL + b"!"}),
             "bin/zvsw is not the Debian package's"),
            ("no copyright", dict(files={k: v for k, v in FILES.items() if "copyright" not in k}),
             "no file %s/share/doc/zvsw/copyright" % TOP),
            ("other copyright", dict(files={**FILES, "share/doc/zvsw/copyright": b"none\n"}),
             "the copyright file is not"),
            ("page", dict(files={**FILES, "share/man/man1/zvsw.1": b".TH ZVSW 1\n"}),
             "the manual page does not name"),
        ]
        for name, fault, message in cases:
            with self.subTest(fault=name):
                make_tarball(self.tarball, **fault)
                status, output = self.check()
                self.assertEqual(status, 1, output)
                self.assertIn(message, output)


if __name__ == "__main__":
    unittest.main(verbosity=2)
