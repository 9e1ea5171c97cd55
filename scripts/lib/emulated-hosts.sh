#!/usr/bin/env bash
# Debian's Python, LuaJIT and Node for another architecture (arm64, armhf),
# unpacked outside the clone (scripts/lib/multiarch-root.sh), with wrappers that
# run them under qemu; prints the folder. ROOT/usr/bin/python3 and
# ROOT/qemu-bin/{luajit,node} run the interpreter seeing ROOT laid over /
# and its libraries on the loader's path. qemu's -0 gives an interpreter its
# wrapper's path as argv[0], so Python's sys.executable starts through qemu
# again. Node's process.execPath is the emulated binary, which this machine
# cannot start: ROOT/qemu-bin/exec-path.js, loaded first (node -r), points
# it at the wrapper once koffi has read the binary (to tell armhf from
# armel).
#
#   hosts=$(bash scripts/lib/emulated-hosts.sh arm64|armhf)
set -euo pipefail
. "$(dirname "$0")/common.sh"
cd "$root"
case "$1" in
  arm64) triple=aarch64-linux-gnu qemu=qemu-aarch64 ;;
  armhf) triple=arm-linux-gnueabihf qemu=qemu-arm ;;
  *) echo "usage: emulated-hosts.sh arm64|armhf" >&2; exit 2 ;;
esac
# The Python headers too: the fast path is cross-built against them.
hosts=$(bash scripts/lib/multiarch-root.sh "$1" python3.11-minimal libpython3.11-stdlib libpython3.11-dev luajit nodejs)
# Written again each run, each by a rename: another clone may be starting
# these wrappers now.
lock "emulated-hosts-$1"
mkdir -p "$hosts/qemu-bin"
for pair in python3.11:usr/bin/python3 luajit:qemu-bin/luajit node:qemu-bin/node; do
  cat >"$hosts/${pair#*:}.new" <<SH
#!/bin/sh
exec $qemu -L "$hosts" -0 "\$0" -E LD_LIBRARY_PATH="$hosts/usr/lib/$triple" "$hosts/usr/bin/${pair%%:*}" "\$@"
SH
  chmod +x "$hosts/${pair#*:}.new"
  mv "$hosts/${pair#*:}.new" "$hosts/${pair#*:}"
done
cat >"$hosts/qemu-bin/exec-path.js.new" <<'JS'
require(require.resolve('koffi', { paths: [process.cwd()] }));
process.execPath = require('path').join(__dirname, 'node');
JS
mv "$hosts/qemu-bin/exec-path.js.new" "$hosts/qemu-bin/exec-path.js"
echo "$hosts"
