#!/usr/bin/env bash
# The README's first command as a user without a display meets it (a
# container, a CI runner, a server: no DISPLAY, no WAYLAND_DISPLAY, no
# XDG_RUNTIME_DIR, no SDL driver chosen): bash scripts/demo.sh must draw
# its frames, save the last one and print its path, and print no error
# line (SDL2 left to probe for a window system tries Wayland first, whose
# library prints "error: XDG_RUNTIME_DIR is invalid or not set in the
# environment.").
#
#   bash tests/demo_headless.sh
set -euo pipefail
cd "$(dirname "$0")/.."
place=$(mktemp -d)
trap 'rm -rf "$place"' EXIT
status=0
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER \
  bash scripts/demo.sh "$place/frame.png" 2>&1) || { echo "FAIL: bash scripts/demo.sh failed headless:"; status=1; }
if grep -qi 'error' <<<"$out"; then
  echo "FAIL: bash scripts/demo.sh printed an error line headless:"
  grep -i 'error' <<<"$out" | sed 's/^/  /'
  status=1
fi
grep -qx "last frame: $place/frame.png" <<<"$out" || { echo "FAIL: bash scripts/demo.sh named no last frame: $out"; status=1; }
[ "$(head -c 8 "$place/frame.png" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  { echo "FAIL: bash scripts/demo.sh saved no PNG"; status=1; }
[ $status = 0 ] && echo "demo headless: bash scripts/demo.sh draws, saves its last frame and prints no error line"
exit $status
