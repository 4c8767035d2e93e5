#!/usr/bin/env python3
"""Checks a release tarball, zvsw-<version>-linux-<architecture>.tar.gz, as shipped.

It holds one top directory named as the file, laid out for /usr/local:
bin/zvsw, the manual page, README, the example and the copyright file. Its
binary is the Debian package's, byte for byte; its copyright file is the
project's; its manual page names the example where the tarball puts it.
Every member is owned by root (numerically), readable by all and writable by
its owner alone, and has the time of the Debian package's files (the commit's);
members come in GNU tar's name order, and gzip wrote no name and no time, so
that the same commit gives the same bytes.

Usage: tarball.py TARBALL DEB COPYRIGHT
"""
import gzip
import io
import os
import subprocess
import sys
import tarfile

tarball_path, deb_path, copyright_path = sys.argv[1:]
problems = []
top = os.path.basename(tarball_path)[: -len(".tar.gz")]

with open(tarball_path, "rb") as f:
    raw = f.read()
flags, gzip_time = raw[3], int.from_bytes(raw[4:8], "little")
if raw[:2] != b"\x1f\x8b" or flags & 0x08 or gzip_time != 0:
    problems.append("gzip header carries a name or a time (flags %#x, time %d)" % (flags, gzip_time))

deb_tree = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb_path], check=True,
                          stdout=subprocess.PIPE).stdout
with tarfile.open(fileobj=io.BytesIO(deb_tree)) as deb:
    deb_tool = deb.getmember("./usr/bin/zvsw")
    deb_tool_bytes = deb.extractfile(deb_tool).read()

with tarfile.open(fileobj=io.BytesIO(gzip.decompress(raw))) as archive:
    members = archive.getmembers()
    names = [m.name for m in members]
    contents = {m.name: archive.extractfile(m).read() for m in members if m.isfile()}


def in_name_order(paths):
    """GNU tar --sort=name: each directory, then its entries sorted bytewise, each in turn."""
    children = {}
    for path in paths:
        parent = os.path.dirname(path)
        if path != top:
            children.setdefault(parent, []).append(path)
    order = []

    def walk(path):
        order.append(path)
        for child in sorted(children.get(path, []), key=lambda p: p.encode()):
            walk(child)

    walk(top)
    return order


if names != in_name_order(names):
    problems.append("members not in name order: %s" % names)
for member in members:
    if member.name != top and not member.name.startswith(top + "/"):
        problems.append("%s lies outside %s/" % (member.name, top))
    if (member.uid, member.gid, member.uname, member.gname) != (0, 0, "", ""):
        problems.append("%s is owned by %s:%s (%d:%d)" % (member.name, member.uname, member.gname,
                                                          member.uid, member.gid))
    executable = member.isdir() or member.name == top + "/bin/zvsw"
    if member.mode != (0o755 if executable else 0o644):
        problems.append("%s has mode %o" % (member.name, member.mode))
    if member.mtime != deb_tool.mtime:
        problems.append("%s has the time %d, the package %d" % (member.name, member.mtime,
                                                                 deb_tool.mtime))

expected = ["bin/zvsw", "share/man/man1/zvsw.1", "share/doc/zvsw/README.md",
            "share/doc/zvsw/examples/ZORVIK.CFG", "share/doc/zvsw/copyright"]
for name in expected:
    if top + "/" + name not in contents:
        problems.append("no file %s/%s" % (top, name))
if contents.get(top + "/bin/zvsw") != deb_tool_bytes:
    problems.append("bin/zvsw is not the Debian package's usr/bin/zvsw")
with open(copyright_path, "rb") as f:
    if contents.get(top + "/share/doc/zvsw/copyright") != f.read():
        problems.append("the copyright file is not %s" % copyright_path)
page = contents.get(top + "/share/man/man1/zvsw.1", b"")
if b"/usr/local/share/doc/zvsw/examples/ZORVIK.CFG" not in page:
    problems.append("the manual page does not name /usr/local/share/doc/zvsw/examples/ZORVIK.CFG")

print("%s: %d members" % (tarball_path, len(members)))
for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
