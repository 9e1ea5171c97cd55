"""Archives that are the same bytes wherever and whenever they are made:
members in sorted order, every date the commit's (SOURCE_DATE_EPOCH), owner
and group 0 without names, modes reduced to 0644 or 0755 (zip: Unix as the
creating system; gzip: no name, no time), so that the same tree gives the
same archive in any clone, at any time, under any umask.

  python3 scripts/lib/archive.py tar OUT.tar.gz DIR NAME...  each NAME (a file or folder in DIR)
  python3 scripts/lib/archive.py retar FILE.tar.gz...       a tarball another tool made, rewritten
                                                        in place the same way
  python3 scripts/lib/archive.py zip OUT.zip DIR NAME      NAME (a folder in DIR), entries under NAME/
  python3 scripts/lib/archive.py files OUT.zip PREFIX LIST  the files LIST names (one a line: PATH
                                                        or PATH=NAME), each under PREFIX/NAME
  python3 scripts/lib/archive.py rezip FILE.zip...          an archive another tool made, rewritten
                                                        in place the same way (a jar's manifest
                                                        stays first)
"""
import gzip
import io
import os
import stat
import sys
import tarfile
import time
import zipfile


def epoch():
    return int(os.environ.get("SOURCE_DATE_EPOCH", "315532800"))


def mode_of(mode):
    return 0o755 if mode & 0o111 else 0o644


def write_tar(path, members):
    """members: [(TarInfo, bytes or None)], written sorted by name."""
    raw = io.BytesIO()
    with tarfile.open(fileobj=raw, mode="w", format=tarfile.GNU_FORMAT) as tar:
        for member, data in sorted(members, key=lambda m: m[0].name):
            member.mtime = epoch()
            member.uid = member.gid = 0
            member.uname = member.gname = ""
            member.mode = 0o755 if member.isdir() else mode_of(member.mode)
            tar.addfile(member, io.BytesIO(data) if data is not None else None)
    with open(path + ".part", "wb") as out:
        with gzip.GzipFile(filename="", mode="wb", fileobj=out, mtime=0, compresslevel=9) as packed:
            packed.write(raw.getvalue())
    os.replace(path + ".part", path)


def tar_folder(out, folder, *names):
    members = []
    with tarfile.open(fileobj=io.BytesIO(), mode="w") as reader:
        for name in names:
            paths = [os.path.join(folder, name)]
            for base, dirs, files in os.walk(paths[0]):
                paths += [os.path.join(base, f) for f in dirs + files]
            for path in paths:
                member = reader.gettarinfo(path, os.path.relpath(path, folder).replace(os.sep, "/"))
                members.append((member, open(path, "rb").read() if member.isfile() else None))
    write_tar(out, members)


def retar(path):
    with tarfile.open(path) as old:
        members = [(m, old.extractfile(m).read() if m.isfile() else None) for m in old.getmembers()]
    write_tar(path, members)


def date():
    # The zip format counts from 1980, in local time without a zone: the UTC
    # fields of the moment, the same everywhere.
    return time.gmtime(max(epoch(), 315532800))[:6]


def info(name, mode):
    entry = zipfile.ZipInfo(name, date_time=date())
    entry.create_system = 3
    if name.endswith("/"):
        entry.external_attr = (stat.S_IFDIR | 0o755) << 16 | 0x10
    else:
        entry.external_attr = (stat.S_IFREG | mode_of(mode)) << 16
        entry.compress_type = zipfile.ZIP_DEFLATED
    return entry


def order(names):
    # A jar's manifest is read from the front of the archive.
    first = [n for n in ("META-INF/", "META-INF/MANIFEST.MF") if n in names]
    return first + sorted(n for n in names if n not in first)


def write(path, members):
    """members: {name in the archive: (mode, bytes)}; folders end in /."""
    with zipfile.ZipFile(path + ".part", "w") as out:
        for name in order(list(members)):
            mode, data = members[name]
            out.writestr(info(name, mode), data, compresslevel=9)
    os.replace(path + ".part", path)


def from_folder(out, folder, name):
    members = {}
    for base, dirs, files in os.walk(os.path.join(folder, name)):
        relative = os.path.relpath(base, folder).replace(os.sep, "/")
        members[relative + "/"] = (0o755, b"")
        for file in files:
            path = os.path.join(base, file)
            members[relative + "/" + file] = (os.stat(path).st_mode, open(path, "rb").read())
    write(out, members)


def from_list(out, prefix, listing):
    members = {}
    for line in open(listing).read().splitlines():
        path, _, name = line.partition("=")
        members[prefix + "/" + (name or path)] = (os.stat(path).st_mode, open(path, "rb").read())
    write(out, members)


def rezip(path):
    with zipfile.ZipFile(path) as old:
        members = {e.filename: (e.external_attr >> 16, old.read(e)) for e in old.infolist()}
    write(path, members)


if __name__ == "__main__":
    command, *args = sys.argv[1:]
    if command == "tar":
        tar_folder(*args)
    elif command == "retar":
        for archive in args:
            retar(archive)
    elif command == "zip":
        from_folder(*args)
    elif command == "files":
        from_list(*args)
    elif command == "rezip":
        for archive in args:
            rezip(archive)
    else:
        sys.exit(__doc__)
