#!/usr/bin/env bash
# Puts the Go module into dist/go-proxy/ as a module proxy folder lays it
# out (MODULE/@v/list, VERSION.info, VERSION.mod, VERSION.zip), so that a Go
# project takes it with GOPROXY=file://DIST/go-proxy like any module. The
# libraries' sources are inside (raw/csrc/), which a cgo build compiles into
# the program with the system's SDL2 (libsdl2-dev); the prebuilt libraries
# are not: a purego or flatsdl_loaded build finds them as the binding says
# (FLATSDL_LIB_DIR, lib/ beside it, or ../lib from its folder).
#
#   bash scripts/lib/package/go.sh
set -euo pipefail
. "$(dirname "$0")/../common.sh"
cd "$root"
version=v$version
module=$(sed -n 's/^module //p' bindings/go/go.mod)
out="dist/go-proxy/$module/@v"
rm -rf dist/go-proxy
mkdir -p "$out"
cp bindings/go/go.mod "$out/$version.mod"
echo "$version" >"$out/list"
printf '{"Version":"%s","Time":"%s"}\n' "$version" "$(git log -1 --format=%cI 2>/dev/null || date -u +%FT%TZ)" >"$out/$version.info"
# A module zip: every file under MODULE@VERSION/, the licence at its root.
python3 - "$out/$version.zip" "$module@$version" <<'PY'
import os, subprocess, sys, zipfile
path, prefix = sys.argv[1:]
files = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard", "bindings/go"],
                       capture_output=True, text=True, check=True).stdout.split()
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
    for name in sorted(f for f in files if os.path.isfile(f)):
        z.write(name, prefix + "/" + os.path.relpath(name, "bindings/go"))
    z.write("LICENSE", prefix + "/LICENSE")
    # The libraries' sources, where raw/linked_cgo.go's include path looks.
    for library in ("glasspane", "brushwork", "inputwell", "clockwork"):
        for ext in (".h", ".cpp"):
            name = f"{library}/{library}{ext}"
            z.write(name, f"{prefix}/raw/csrc/{name}")
    z.write("common/flatsdl_api.h", prefix + "/raw/csrc/common/flatsdl_api.h")
PY
echo "dist/go-proxy: $module $version"
