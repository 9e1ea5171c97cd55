#!/usr/bin/env bash
# Builds everything and runs every test headless, stage by stage:
#
#   bash scripts/test.sh               every stage
#   bash scripts/test.sh STAGE...      the stages named, e.g. build clang
#   bash scripts/test.sh --list        the stages, what each sets up and runs
#
# Each stage is one row of the table below: its name, the scripts/setup.sh
# groups it installs first ("all" is the full group), the stages it comes
# after when both run (it uses what they leave in the tree), and its command.
# The set-up runs first, for every stage chosen, one group after another
# (apt takes one at a time); then the stages run, side by side when the
# machine has the cores for it (a stage for every 4 cores; FLATSDL_STAGES
# sets the number), each with its share of the cores, each writing its
# output to build-stages/STAGE.log. A stage that fails has its output printed
# whole; the others go on (those that come after it are left out), and the
# run ends by naming every stage that failed.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/common.sh

table() {
  cat <<'TABLE'
# stage   set-up     after                      command
build     all        -                          bash scripts/build.sh && ctest --preset default && bash tests/demo_headless.sh
forky     forky      -                          bash scripts/forky.sh
windows   windows    -                          bash scripts/windows.sh
arm       arm        -                          bash scripts/arm.sh
compat    all        build                      bash scripts/compat.sh
web       web        -                          bash scripts/web.sh
clang     all        -                          cmake --workflow --preset clang
sanitize  all        -                          bash scripts/lib/npm-deps.sh bindings/node && cmake --workflow --preset sanitize
fuzz      all        -                          bash tests/fuzz/run.sh 60
packages  all,windows,web,arm,lua-package,node-package,forky  build,compat,windows,web  bash scripts/package.sh && bash tests/packages/check_packages.sh && bash scripts/reproducible.sh && bash scripts/forky.sh --only bash tests/packages/check_wheel.sh dist/flatsdl-*-cp310-abi3-*x86_64.whl
bare      forky      packages                   bash scripts/bare.sh
TABLE
}
# What each stage does, for --list and the README.
about() {
  case "$1" in
    build) echo "the GCC build (build/, libraries in lib/) and its whole suite: the libraries, every host, the generator, the demos; then the README's demo command with no display" ;;
    compat) echo "the same suite on SDL2 2.0.14, 2.32.4 and sdl2-compat over SDL3 (scripts/compat.sh)" ;;
    forky) echo "the Linux suite on Debian testing's compilers, hosts and SDL, in a chroot (scripts/forky.sh)" ;;
    clang) echo "the C and C++ suite built with Clang (build-clang/, libraries in lib-clang/)" ;;
    sanitize) echo "the C and C++ suite, and the Python and Node bindings' tests on their fast paths, under AddressSanitizer and UBSan (build-asan/, lib-sanitize/)" ;;
    fuzz) echo "the libFuzzer harness for 60 s on the software renderer and 30 s on GL (tests/fuzz/run.sh)" ;;
    windows) echo "the DLLs and their tests, the Go, Rust, LuaJIT, Node and Python bindings under wine (scripts/windows.sh)" ;;
    arm) echo "aarch64 and armhf: the C and C++ suite and the LuaJIT, Python and Node bindings under qemu (scripts/arm.sh)" ;;
    web) echo "the WebAssembly module and its tests in headless Chromium (scripts/web.sh)" ;;
    bare) echo "every package in dist/ on bare Debian 12 and testing roots, as each page says to install it, and the jars' aarch64 natives on arm64 roots under qemu (scripts/bare.sh)" ;;
    packages) echo "every package in dist/, each installed into a clean place and used, made again in a second clone to the same bytes; the wheel on Debian testing's Python too" ;;
  esac
}

declare -A group after command
order=()
while read -r name groups needs cmd; do
  case "$name" in '#'* | '') continue ;; esac
  order+=("$name")
  group[$name]=$groups after[$name]=$needs command[$name]=$cmd
done < <(table)

if [ "${1:-}" = --list ]; then
  for name in "${order[@]}"; do
    printf '%-9s %s\n          set-up: %s; after: %s\n          %s\n' "$name" "$(about "$name")" \
      "${group[$name]}" "${after[$name]}" "${command[$name]}"
  done
  exit 0
fi

chosen=()
if [ $# -eq 0 ]; then
  chosen=("${order[@]}")
else
  for name in "$@"; do
    [ -n "${command[$name]:-}" ] || { echo "no stage $name; the stages: ${order[*]}" >&2; exit 2; }
    chosen+=("$name")
  done
fi

# The caches of clones that are gone go first (one runner at a time).
(lock clones && prune_clone_caches)

# The set-up of every stage chosen, first and one at a time.
declare -A done_group
for name in "${chosen[@]}"; do
  IFS=, read -r -a groups <<<"${group[$name]}"
  for g in "${groups[@]}"; do
    [ -z "${done_group[$g]:-}" ] || continue
    done_group[$g]=1
    if [ "$g" = all ]; then bash scripts/setup.sh; else bash scripts/setup.sh "$g"; fi
  done
done

# FLATSDL_JOBS: the cores the whole run may use (every core unless set).
cores=$jobs
slots=${FLATSDL_STAGES:-$((cores / 4))}
[ "$slots" -ge 1 ] || slots=1
[ "$slots" -le ${#chosen[@]} ] || slots=${#chosen[@]}
# Each stage's share of the cores, a little over, since no stage keeps its
# cores busy all the time.
share=$(((cores + slots - 1) / slots + (slots > 1 ? 1 : 0)))
logs=build-stages
mkdir -p "$logs"
echo "== stages: ${chosen[*]}; $slots at a time, $share jobs each, on $cores cores (output in $logs/)"

declare -A state pid_stage started
for name in "${chosen[@]}"; do state[$name]=waiting; done
is_chosen() { [ -n "${state[$1]:-}" ]; }
running=0
failed=()
start() {
  local name=$1
  state[$name]=running started[$name]=$SECONDS
  echo "== $name: $(about "$name") (${SECONDS} s so far)"
  if [ "$slots" -eq 1 ]; then
    # One at a time: the output as it comes, kept too.
    (export FLATSDL_JOBS=$share CMAKE_BUILD_PARALLEL_LEVEL=$share CTEST_PARALLEL_LEVEL=$share
      set -o pipefail
      bash -c "set -euo pipefail; ${command[$name]}" 2>&1 | tee "$logs/$name.log") &
  else
    (export FLATSDL_JOBS=$share CMAKE_BUILD_PARALLEL_LEVEL=$share CTEST_PARALLEL_LEVEL=$share
      bash -c "set -euo pipefail; ${command[$name]}" >"$logs/$name.log" 2>&1) &
  fi
  pid_stage[$!]=$name
  running=$((running + 1))
}
while :; do
  # Start what may start, in the table's order.
  for name in "${chosen[@]}"; do
    [ "${state[$name]}" = waiting ] || continue
    ready=yes
    IFS=, read -r -a needs <<<"${after[$name]}"
    for need in "${needs[@]}"; do
      [ "$need" != - ] && is_chosen "$need" || continue
      case "${state[$need]}" in
        passed) ;;
        failed | left-out) ready=no state[$name]=left-out
          echo "== $name: left out, since $need did not pass" ;;
        *) ready=no ;;
      esac
    done
    [ "$ready" = yes ] && [ "$running" -lt "$slots" ] && start "$name"
  done
  [ "$running" -gt 0 ] || break
  status=0
  wait -n -p finished || status=$?
  name=${pid_stage[$finished]}
  running=$((running - 1))
  took=$((SECONDS - started[$name]))
  if [ "$status" -eq 0 ]; then
    state[$name]=passed
    echo "== $name: passed in $took s"
  else
    state[$name]=failed
    failed+=("$name")
    if [ "$slots" -gt 1 ]; then
      echo "== $name: FAILED after $took s (exit $status); its output, $logs/$name.log:"
      cat "$logs/$name.log"
      echo "== end of $name's output"
    else
      echo "== $name: FAILED after $took s (exit $status); its output is above and in $logs/$name.log"
    fi
  fi
done

left_out=()
for name in "${chosen[@]}"; do [ "${state[$name]}" != left-out ] || left_out+=("$name"); done
# The closing line in the plain form test runners end on, for whoever reads
# only the last line.
passed=$((${#chosen[@]} - ${#failed[@]} - ${#left_out[@]}))
if [ ${#failed[@]} -gt 0 ]; then
  echo "== FAILED: ${failed[*]}${left_out[*]:+ (left out after them: ${left_out[*]})}; all stages took $SECONDS s"
  echo "stages: $passed passed, ${#failed[@]} failed"
  exit 1
fi
echo "== every stage passed (${chosen[*]}) in $SECONDS s"
echo "stages: $passed passed, 0 failed"
