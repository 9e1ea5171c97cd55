"""The Python binding on Windows over ctypes, installed in one of the
layouts it knows, run by a python.exe with none of our DLLs beside it, from
a working folder that holds none, with no folder of ours on PATH: the
binding must find SDL2.dll and the four libraries from its own folder, load
each from there, and draw.

    python.exe from_package.py BINDING_FOLDER LIBRARY_FOLDER

BINDING_FOLDER holds flatsdl.py (or the package flatsdl/); LIBRARY_FOLDER is
where its package put the DLLs. Prints "PASS" and exits 0, or names what
failed and exits 1.
"""
import ctypes
import ntpath
import sys
from ctypes import wintypes

binding, libraries = sys.argv[1:3]
# The embeddable Python's path is its ._pth file's alone.
sys.path.insert(0, binding)
failures = []


def check(cond, message):
    if not cond:
        failures.append(message)
        print(f"FAILED: {message}", flush=True)
    return cond


def same_path(a, b):
    return ntpath.normcase(ntpath.abspath(a)) == ntpath.normcase(ntpath.abspath(b))


try:
    import flatsdl as f
except Exception as error:  # what a host sees: the loader's own words
    check(False, f"import flatsdl: {type(error).__name__}: {error}")
    sys.exit(1)
check(not f.FAST, "the ctypes path is in use")
check(same_path(f.LIB_DIR, libraries), f"LIB_DIR is {f.LIB_DIR}, not {libraries}")

# Each DLL in the process is the one in the package, not another found on
# the way (a stray SDL2.dll in the system folders would be loaded by a bare
# name and pass the drawing below).
kernel32 = ctypes.WinDLL("kernel32", use_last_error=True)
kernel32.GetModuleHandleW.restype = wintypes.HMODULE
kernel32.GetModuleHandleW.argtypes = [wintypes.LPCWSTR]
kernel32.GetModuleFileNameW.restype = wintypes.DWORD
kernel32.GetModuleFileNameW.argtypes = [wintypes.HMODULE, wintypes.LPWSTR, wintypes.DWORD]
for name in ["SDL2.dll", "glasspane.dll", "brushwork.dll", "inputwell.dll", "clockwork.dll"]:
    module = kernel32.GetModuleHandleW(name)
    if check(module, f"{name} is not loaded"):
        buffer = ctypes.create_unicode_buffer(1024)
        length = kernel32.GetModuleFileNameW(module, buffer, 1024)
        loaded = buffer.value[:length]
        check(same_path(loaded, ntpath.join(libraries, name)), f"{name} was loaded from {loaded}")

# Drawing through the loaded libraries, read back pixel by pixel.
W, H = 64, 48
window = f.createWin(b"from its package", 0, 0, W, H, 0)
if not check(window is not None, "createWin"):
    sys.exit(1)
renderer = f.createRenderer(window)
if not check(renderer is not None, "createRenderer"):
    sys.exit(1)
f.setRenderDrawColor(renderer, 0, 0, 0, 255)
check(f.renderClear(renderer) == 0, "renderClear")
check(f.renderFillRect(renderer, 8, 6, 20, 10, 200, 40, 10, 255) == 0, "renderFillRect")
rgba = f.read_pixels(renderer, W, H)
check(len(rgba) == W * H * 4, f"read_pixels gave {len(rgba)} bytes")
for x, y, want, what in [
    (8, 6, (200, 40, 10, 255), "the rectangle's first pixel"),
    (27, 15, (200, 40, 10, 255), "its last"),
    (28, 15, (0, 0, 0, 255), "right of it"),
    (8, 16, (0, 0, 0, 255), "below it"),
    (7, 6, (0, 0, 0, 255), "left of it"),
]:
    got = tuple(rgba[(y * W + x) * 4:(y * W + x) * 4 + 4])
    check(got == want, f"{what} at {x},{y} is {got}, not {want}")
f.closeWin(window)

if failures:
    sys.exit(1)
print("PASS")
