#!/usr/bin/env bash
# Makes the release files of a built static Release build, the one way they
# are made: the build's target release-files runs this script, tools/release
# ships what it writes and the package tests check it. Into OUTPUT_DIRECTORY,
# emptied first, it writes
#   deb  for each ARCHITECTURE (Debian's name; the build's own first, then
#        those its binary serves too, as the armel build's serves armhf):
#          zvsw_<version>_<architecture>.deb        CPack's Debian package
#          zvsw-<version>-linux-<architecture>.tar.gz
#            the tree that `cmake --install --prefix /usr/local` lays out,
#            with the copyright file, under one top directory, so that
#            `tar -xzf FILE -C /usr/local --strip-components=1` installs it;
#            its binary is the Debian package's, stripped the same way
#   zip  zvsw-<version>-<system>.zip: the tree that `cmake --install` lays
#        out for Windows, under one top directory
# The same commit gives the same bytes wherever and whenever it is built with
# the same compilers: every time in the files is SOURCE_DATE_EPOCH (when
# unset, the time of the checkout's last commit), archive members are sorted
# and owned by root, gzip writes no name or time, and the time zone, the
# locale and the umask of the machine play no part.
#
# Usage: release_files.sh SOURCE_DIRECTORY BUILD_DIRECTORY OUTPUT_DIRECTORY VERSION deb ARCHITECTURE...
#        release_files.sh SOURCE_DIRECTORY BUILD_DIRECTORY OUTPUT_DIRECTORY VERSION zip SYSTEM
set -euo pipefail
[ $# -ge 6 ] || { echo "usage: $0 SOURCE BUILD OUTPUT VERSION deb ARCHITECTURE... | zip SYSTEM" >&2; exit 2; }
source=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
out=$3
version=$4
kind=$5
shift 5

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -c safe.directory="$source" -C "$source" log -1 --format=%ct 2>/dev/null ||
    stat -c %Y "$source/CMakeLists.txt")
fi
export SOURCE_DATE_EPOCH
export TZ=UTC0 LC_ALL=C
umask 022

rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$build/release-files.work
rm -rf "$work"
mkdir -p "$work"
log=$work/log
trap 'status=$?; [ $status -eq 0 ] || cat "$log"; exit $status' EXIT

# An archive's tree: every file and directory readable by all, writable by
# the owner alone, and of the commit's time.
settle() {
  chmod -R u=rwX,go=rX "$1"
  find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

# The Debian package of the build for ARCHITECTURE, made by CPack in the
# build directory (its Debian files and settings: packaging/packaging.cmake).
deb() {
  local architecture=$1
  (cd "$build" && cpack -G DEB -B "$work/deb-$architecture" \
    -D "CPACK_DEBIAN_PACKAGE_ARCHITECTURE=$architecture") >>"$log" 2>&1
  local made=("$work/deb-$architecture"/zvsw_*_"$architecture".deb)
  [ -f "${made[0]}" ] || { echo "CPack made no package for $architecture" >>"$log"; exit 1; }
  cp "${made[0]}" "$out/zvsw_${version}_$architecture.deb"
}

tarball() {
  local architecture=$1
  local name=zvsw-$version-linux-$architecture
  local stage=$work/tar-$architecture
  DESTDIR=$stage cmake --install "$build" --prefix /usr/local >>"$log" 2>&1
  mv "$stage/usr/local" "$stage/$name"
  rm -rf "${stage:?}/usr"
  dpkg-deb --fsys-tarfile "$out/zvsw_${version}_$architecture.deb" | tar -xO ./usr/bin/zvsw \
    >"$stage/$name/bin/zvsw"
  cp "$build/debian/copyright" "$stage/$name/share/doc/zvsw/copyright"
  settle "$stage"
  tar --sort=name --owner=0 --group=0 --numeric-owner --format=gnu -C "$stage" -cf - "$name" |
    gzip -9n >"$out/$name.tar.gz"
}

# The zip is written by Python's zipfile with the commit's time (a zip's
# times are local times without a zone: UTC here) and no extra fields, which
# would carry owners and times of this machine.
windows_zip() {
  local name=zvsw-$version-$1
  local stage=$work/zip
  cmake --install "$build" --prefix "$stage/$name" >>"$log" 2>&1
  settle "$stage"
  python3 - "$stage" "$name" "$out/$name.zip" <<'PY'
import os, sys, time, zipfile
stage, top, archive = sys.argv[1:]
when = time.gmtime(int(os.environ["SOURCE_DATE_EPOCH"]))[:6]
names = []
for root, dirs, files in os.walk(os.path.join(stage, top)):
    names.append(os.path.relpath(root, stage) + "/")
    names += [os.path.relpath(os.path.join(root, f), stage) for f in files]
with zipfile.ZipFile(archive, "w") as out:
    for name in sorted(names):
        entry = zipfile.ZipInfo(name, when)
        entry.create_system = 3  # Unix, for the permissions below
        if name.endswith("/"):
            entry.external_attr = (0o40755 << 16) | 0x10  # and the DOS directory bit
            out.writestr(entry, b"")
        else:
            mode = 0o100755 if name.endswith(".exe") else 0o100644
            entry.external_attr = mode << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(os.path.join(stage, name), "rb") as f:
                out.writestr(entry, f.read(), compresslevel=9)
PY
}

case $kind in
  deb)
    for architecture in "$@"; do
      deb "$architecture"
      tarball "$architecture"
    done
    ;;
  zip) windows_zip "$1" ;;
  *) echo "$0: no kind $kind" >&2; exit 2 ;;
esac
rm -rf "$work"
for file in "$out"/*; do printf '%9d  %s\n' "$(stat -c %s "$file")" "$file"; done
