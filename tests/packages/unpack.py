"""Unpacks every package in DIST into OUT, and every archive inside one
(the jars in the Maven tarball, the wheel's and the rock's zips are
packages themselves), so that each file a user gets can be read: a file
that is not an archive is copied as it is, an archive A becomes the folder
A/ holding its members, recursively.

  python3 tests/packages/unpack.py DIST OUT
"""
import io
import os
import shutil
import sys
import tarfile
import zipfile

ZIPS = (".zip", ".whl", ".jar", ".rock")
TARS = (".tar.gz", ".tgz", ".crate")


def members(name, data):
    """(member name, bytes) of the archive NAME, or None if it is none."""
    if name.endswith(ZIPS) and zipfile.is_zipfile(io.BytesIO(data)):
        with zipfile.ZipFile(io.BytesIO(data)) as z:
            return [(e.filename, z.read(e)) for e in z.infolist() if not e.is_dir()]
    if name.endswith(TARS):
        with tarfile.open(fileobj=io.BytesIO(data)) as t:
            return [(m.name, t.extractfile(m).read()) for m in t.getmembers() if m.isfile()]
    return None


def place(out, name, data):
    inner = members(name, data)
    if inner is None:
        os.makedirs(os.path.dirname(out) or ".", exist_ok=True)
        with open(out, "wb") as f:
            f.write(data)
        return
    for member, content in inner:
        parts = [p for p in member.split("/") if p not in ("", ".", "..")]
        place(os.path.join(out, *parts), parts[-1], content)


def main(dist, out):
    shutil.rmtree(out, ignore_errors=True)
    for base, _, files in os.walk(dist):
        for file in sorted(files):
            path = os.path.join(base, file)
            place(os.path.join(out, os.path.relpath(path, dist)), file, open(path, "rb").read())


if __name__ == "__main__":
    main(*sys.argv[1:])
