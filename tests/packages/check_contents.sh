#!/usr/bin/env bash
# What every package in dist/ carries, read file by file with every archive
# unpacked, the ones inside others too (tests/packages/unpack.py: tarballs,
# zips, wheels, the npm packages, the rock, the jars in and beside the Maven
# tarball, the crates, the Go module's zip):
#   - every ELF file records no search path but its own folder's ($ORIGIN,
#     $ORIGIN/...) or none: a RUNPATH or RPATH into a folder of the machine
#     that built it (the build tree, /tmp) sends every user's loader there
#     for any library not yet loaded, and an empty entry means the working
#     folder; every PE file reads as one;
#   - no file holds the path of the clone it was built in (its build
#     folders are inside it) or of this machine's cache, where the SDL
#     builds are made: debug information and __FILE__ name sources
#     relative to their tree.
#
#   bash tests/packages/check_contents.sh [DIST]   (after bash scripts/package.sh)
set -u
. "$(dirname "$0")/../../scripts/lib/common.sh"
dist=$(cd "${1:-$root/dist}" && pwd)
status=0
fail() { echo "FAIL: $*"; status=1; }
place=$(mktemp -d)
trap 'rm -rf "$place"' EXIT
python3 "$root/tests/packages/unpack.py" "$dist" "$place/unpacked" || { echo "FAIL: the packages do not unpack"; exit 1; }

elf=0 pe=0
while IFS= read -r -d '' file; do
  name=${file#"$place/unpacked/"}
  case "$(head -c 4 "$file" | od -An -c | tr -d ' ')" in
    177ELF)
      elf=$((elf + 1))
      paths=$(readelf -d "$file" 2>/dev/null | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]$/\2/p')
      [ -z "$paths" ] && continue
      # Each entry, colon-separated, empty ones included.
      while IFS= read -r entry; do
        case "$entry" in
          '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
          *) fail "$name records the search path '$entry' (in [$paths])" ;;
        esac
      done < <(printf '%s\n' "$paths" | tr ':' '\n')
      ;;
    MZ*)
      pe=$((pe + 1))
      x86_64-w64-mingw32-objdump -p "$file" >/dev/null 2>&1 || fail "$name starts as a PE file but does not read as one"
      ;;
  esac
done < <(find "$place/unpacked" -type f -print0)
[ "$elf" -gt 0 ] && [ "$pe" -gt 0 ] || fail "no ELF ($elf) or no PE ($pe) file found in the packages"

for path in "$root" "$cache"; do
  while IFS= read -r file; do
    fail "${file#"$place/unpacked/"} holds $path"
  done < <(grep -rlaF -- "$path" "$place/unpacked")
done
[ $status = 0 ] &&
  echo "contents: $elf ELF files record no search path outside their own folder, $pe PE files read, no file holds $root or $cache"
exit $status
