#!/usr/bin/env bash
# The Python wheel on one interpreter: installed into a fresh venv of
# PYTHON, it must run on its own fast path (the stable-ABI extension) and
# its own SDL2, and draw. check_packages.sh runs it on this machine's
# CPython; inside the Debian testing root it runs on that release's CPython
# (3.14), after scripts/package.sh has filled dist/:
#
#   bash tests/packages/check_wheel.sh WHEEL [PYTHON]
#   bash scripts/forky.sh --only bash tests/packages/check_wheel.sh dist/flatsdl-*-cp310-abi3-*.whl
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wheel=$(realpath "$1")
python=${2:-python3}
case "$(basename "$wheel")" in
  flatsdl-*-cp310-abi3-manylinux_*.whl) ;;
  *) echo "FAIL: $wheel is not a cp310-abi3 manylinux wheel" >&2; exit 1 ;;
esac
place=$(mktemp -d)
trap 'rm -rf "$place"' EXIT
"$python" -m venv "$place/venv"
"$place/venv/bin/pip" install --quiet --disable-pip-version-check --no-deps "$wheel"
got=$(cd / && SDL_VIDEODRIVER=offscreen "$place/venv/bin/python" "$here/python_host.py")
version=$("$place/venv/bin/python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')
if [ "$got" != "True (10, 20, 30, 255) ['lib']" ]; then
  echo "FAIL: the wheel on Python $version printed '$got'" >&2
  exit 1
fi
echo "wheel: installs into a fresh venv of Python $version; its fast path and its own SDL2 are in use"
