#!/usr/bin/env python3
"""Every demo port draws the C demo's scene: each runs headless on SDL2's
software renderer with the animation's clock fixed (FLATSDL_DEMO_TICKS),
and its last frame must equal the C demo's pixel for pixel.

    same_frame.py ROOT C_DEMO [PORT ...]     PORT: python, lua, node, go, rust, java-ffm or java-jna
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib


def pixels(path):
    """The RGBA pixels of a PNG from one of the demos' writers (8-bit RGBA,
    no interlace; filter 0 on every row, as all of them write it)."""
    with open(path, "rb") as png:
        data = png.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4 + 1
    assert all(raw[y * stride] == 0 for y in range(height)), f"{path}: a row filter other than 0"
    return width, height, b"".join(raw[y * stride + 1:(y + 1) * stride] for y in range(height))


def main():
    root, c_demo, ports = sys.argv[1], sys.argv[2], sys.argv[3:]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_RENDER_DRIVER="software",
               FLATSDL_DEMO_TICKS="1234")
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    commands = {
        "python": ([sys.executable, "demo.py", "90"], "examples/python"),
        "lua": (["luajit", "demo.lua", "90"], "examples/lua"),
        "node": (["node", "demo.js", "90"], "examples/node"),
        "go": (["bash", os.path.join(root, "scripts", "go.sh"), "run", "./cmd/demo", "90"], "bindings/go"),
        "rust": (["cargo", "run", "--quiet", "--example", "demo", "--", "90"], "bindings/rust"),
        "java-ffm": (["bash", "run.sh", "ffm", "90"], "bindings/java/demo"),
        "java-jna": (["bash", "run.sh", "jna", "90"], "bindings/java/demo"),
    }
    # A port whose runtime is not installed here (run.sh's 77: no JDK 22 or
    # later for FFM) is left out, and says so.
    skipped = set()
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        frames = {}
        for name, (command, folder) in [("c", ([c_demo], "examples/demo"))] + [(p, commands[p]) for p in ports]:
            path = os.path.join(tmp, f"{name}.png")
            run = subprocess.run(command + [path], cwd=os.path.join(root, folder), env=env,
                                 capture_output=True, text=True, timeout=120)
            if run.returncode == 77:
                print(f"the {name} demo is not run here: {run.stdout.strip()}")
                skipped.add(name)
                continue
            if run.returncode != 0 or not os.path.exists(path):
                print(f"FAIL: the {name} demo: {run.returncode} {run.stdout} {run.stderr}")
                failures += 1
                continue
            frames[name] = pixels(path)
        c = frames.get("c")
        for name in ports:
            if c is None or name not in frames or name in skipped:
                continue
            width, height, got = frames[name]
            if (width, height) != c[:2]:
                print(f"FAIL: the {name} demo's frame is {width}x{height}, the C demo's {c[0]}x{c[1]}")
                failures += 1
                continue
            differ = [i // 4 for i in range(0, len(got), 4) if got[i:i + 4] != c[2][i:i + 4]]
            if differ:
                first = differ[0]
                x, y = first % width, first // width
                print(f"FAIL: the {name} demo's frame differs from the C demo's in {len(differ)} pixels, "
                      f"first at ({x}, {y}): {tuple(got[first * 4:first * 4 + 4])} "
                      f"vs {tuple(c[2][first * 4:first * 4 + 4])}")
                failures += 1
            else:
                print(f"the {name} demo's frame is the C demo's, pixel for pixel")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
