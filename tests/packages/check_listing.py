"""The packages table of docs/packages.md against what scripts/package.sh
made: every file and folder at the top of dist/ (SHA256SUMS aside) is one
row's name, and every row names something in dist/. A row's name is in
backquotes in its first cell; VERSION stands for the version and * for a
part the tools choose (the wheel's manylinux tag); a folder ends in /.

  python3 tests/packages/check_listing.py DIST DOCS/packages.md VERSION
"""
import fnmatch
import os
import re
import sys


def rows(page):
    names = []
    for line in open(page, encoding="utf-8"):
        cells = line.split("|")
        if len(cells) > 2 and line.startswith("| `"):
            names.append(re.match(r"\s*`([^`]+)`", cells[1]).group(1))
    return names


def main(dist, page, version):
    entries = sorted(e + "/" if os.path.isdir(os.path.join(dist, e)) else e
                     for e in os.listdir(dist) if e != "SHA256SUMS")
    patterns = {name: name.replace("VERSION", version) for name in rows(page)}
    failures = []
    for entry in entries:
        matched = [name for name, pattern in patterns.items() if fnmatch.fnmatchcase(entry, pattern)]
        if len(matched) != 1:
            failures.append(f"dist/{entry} is named by {len(matched)} rows of {page} ({', '.join(matched) or 'none'})")
    for name, pattern in patterns.items():
        if not any(fnmatch.fnmatchcase(entry, pattern) for entry in entries):
            failures.append(f"{page} lists {name}, which dist/ does not hold")
    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print(f"listing: {page} names the {len(entries)} packages of dist/, one row each")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
