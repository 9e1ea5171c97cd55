# Sourced by every script (". scripts/lib/common.sh" from the root, or by
# its path): the facts each of them needs, said once.
#
#   root       the clone's root folder (scripts cd there themselves)
#   cache      the project's cache outside the clone: SDL builds, chroots,
#              venvs, the Go, Maven and cargo caches (FLATSDL_CACHE moves it)
#   clone_key  12 hex digits naming this clone, for the caches that hold a
#              clone's own build (one each, so two clones tested at once never
#              run each other's code)
#   as_root    the command prefix that runs as root: empty as root, sudo else
#   jobs       parallel jobs for a build or a test run (FLATSDL_JOBS, or every
#              core); cmake --build and ctest take it from the environment
#   version    the version, as the description api/flatsdl.json gives it
#              (read without Python: a fresh machine may not have it yet)
#
# debian_mirror  prints the Debian repository this machine's own apt sources
#              name (deb822 entries first, Debian 12's default, then the
#              one-line form; either file may be missing), or fails.
# lock NAME    holds $cache/locks/NAME.lock until the script ends, waiting for
#              another clone's script that holds it: for a cache that two
#              clones would otherwise make or change at once.
# prune_clone_caches  removes the caches of clones that are gone (below).
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cache=${FLATSDL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/flatsdl}
clone_key=$(printf %s "$root" | sha256sum | cut -c1-12)
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
jobs=${FLATSDL_JOBS:-$(nproc)}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$jobs}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$jobs}
version=$(sed -n 's/^[[:space:]]*"version": "\([^"]*\)".*/\1/p' "$root/api/flatsdl.json" | head -n 1)
[ -n "$version" ] || { echo "no version in $root/api/flatsdl.json" >&2; exit 1; }

# Each lock on a descriptor of its own, from 20 up, so a script may hold several.
flatsdl_next_lock_fd=20
lock() {
  mkdir -p "$cache/locks"
  eval "exec $flatsdl_next_lock_fd>\"\$cache/locks/\$1.lock\""
  if ! flock -n "$flatsdl_next_lock_fd"; then
    echo "waiting for $cache/locks/$1.lock (another run holds it)" >&2
    flock "$flatsdl_next_lock_fd"
  fi
  flatsdl_next_lock_fd=$((flatsdl_next_lock_fd + 1))
}

debian_mirror() {
  local uri
  uri=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
    sed -n 's/^URIs:[[:space:]]*\(http[^[:space:]]*debian\/\?\)[[:space:]]*$/\1/p' | head -n 1 || true)
  [ -n "$uri" ] || uri=$(cat /etc/apt/sources.list 2>/dev/null |
    sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\(http[^[:space:]]*debian\/\?\)[[:space:]].*/\2/p' | head -n 1 || true)
  [ -n "$uri" ] || { echo "no Debian repository found in the apt sources" >&2; return 1; }
  echo "$uri"
}

# The caches that hold one clone's own build, each named NAME-$clone_key.
# Every clone path gets its own, so a machine that tests fresh clones (CI)
# would gather one of each per clone, a GB or two, without end. Each clone
# is therefore written down in $cache/clones/KEY by the first script it runs,
# and prune_clone_caches removes the caches of every clone written down
# there whose folder holds that clone no more. A cache of a clone that was
# never written down is left alone: it may be in use.
clone_caches=(cargo-target wineprefix reproducible)
if [ ! -f "$cache/clones/$clone_key" ]; then
  mkdir -p "$cache/clones"
  printf '%s\n' "$root" >"$cache/clones/$clone_key"
fi
prune_clone_caches() {
  local entry key path name
  for entry in "$cache"/clones/*; do
    [ -f "$entry" ] || continue
    key=${entry##*/}
    path=$(cat "$entry")
    # A clone is still there while its folder holds a git tree of this project.
    [ ! -e "$path/.git" ] || [ ! -f "$path/scripts/lib/common.sh" ] || continue
    for name in "${clone_caches[@]}"; do
      [ ! -e "$cache/$name-$key" ] || "${as_root[@]}" rm -rf --one-file-system "$cache/$name-$key"
    done
    rm -f "$entry"
  done
}
