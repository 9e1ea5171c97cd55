#!/usr/bin/env python3
"""Puts SDL2, and what it needs that a Linux system cannot be counted on to
have, beside the libraries in a package's folder, as auditwheel does for
the wheel: every library that the given ones need, as the loader resolves
them here, except those that the manylinux policy lets a package take from
the system (glibc, libX11, libGL, ...). Each copy and each given library
then looks for what it needs in its own folder first (RUNPATH $ORIGIN).

    sdl2-bundle.py [--loader COMMAND] POLICY_JSON FOLDER LIBRARY...    (LIBRARY in FOLDER already)

For another architecture, COMMAND is that architecture's dynamic loader as
the emulator runs it (e.g. "qemu-aarch64 -L / /lib/ld-linux-aarch64.so.1"),
which lists what a library needs as ldd does.
"""
import json
import os
import shutil
import subprocess
import sys


def system_libraries(policy_path):
    """Every library name that some manylinux policy takes from the system."""
    allowed = set()
    for policy in json.load(open(policy_path)):
        allowed.update(policy.get("lib_whitelist", []))
    return allowed


def needed(library, loader):
    """(soname, path) of everything the loader resolves for LIBRARY, its
    own needs' needs included."""
    command = loader + ["--list", library] if loader else ["ldd", library]
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    found = []
    for line in out.splitlines():
        name, arrow, rest = line.strip().partition(" => ")
        if arrow and rest.startswith("/"):
            found.append((name, rest.split(" (")[0]))
        elif arrow and "not found" in rest:
            sys.exit(f"sdl2-bundle.py: {library} needs {name}, which this machine does not have")
    return found


def main():
    args = sys.argv[1:]
    loader = []
    if args[:1] == ["--loader"]:
        loader, args = args[1].split(), args[2:]
    policy, folder, libraries = args[0], args[1], args[2:]
    allowed = system_libraries(policy)
    bundled = {}
    for library in libraries:
        for name, path in needed(library, loader):
            if name not in allowed and not name.startswith("ld-linux"):
                bundled[name] = path
    for name, path in sorted(bundled.items()):
        shutil.copyfile(path, os.path.join(folder, name))
    for name in list(bundled) + [os.path.basename(library) for library in libraries]:
        subprocess.run(["patchelf", "--set-rpath", "$ORIGIN", os.path.join(folder, name)], check=True)
    print(" ".join(sorted(bundled)))


if __name__ == "__main__":
    main()
