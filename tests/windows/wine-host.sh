# What the bindings' runs under wine share, sourced by tests/windows/lua.sh,
# node.sh and python.sh after setting root (the source tree).

# win PATH: the path as wine's Windows programs see it.
win() { local p=$1; echo "Z:${p//\//\\}"; }

# run_until_output LOG STREAMS COMMAND...: COMMAND run from an empty
# folder, its output and errors in LOG without carriage returns. STREAMS
# says how a program's output can reach LOG under wine: "pipe" (python.exe
# cannot start with its standard streams on files: "Invalid handle") or
# "files" (node.exe cannot write to a pipe: EBADF). Under load, wine now and
# then ends a program before it runs, with no output at all: such a run gets
# one more try; a run that printed anything counts as it is. Answers the
# run's status.
run_until_output() {
  local log=$1 streams=$2 empty status=0
  shift 2
  empty=$(mktemp -d)
  for _ in 1 2; do
    status=0
    if [ "$streams" = files ]; then
      (cd "$empty" && "$@" </dev/null >"$log.raw" 2>&1) || status=$?
    else
      (cd "$empty" && "$@" </dev/null 2>&1 | cat >"$log.raw") || status=$?
    fi
    tr -d '\r' <"$log.raw" >"$log"
    [ -s "$log" ] && break
  done
  rm -rf "$empty"
  return "$status"
}

# report WHAT LAYOUT LOG STATUS: whether WHAT loaded from its own folder in
# LAYOUT, that is the run answered 0 and printed PASS on a line of its own;
# otherwise its output, and the answer 1.
report() {
  local what=$1 layout=$2 log=$3 status=$4
  if [ "$status" -eq 0 ] && grep -qx PASS "$log"; then
    echo "$what loads from its own folder under wine ($layout layout)"
  else
    echo "FAIL: $what under wine, $layout layout"
    cat "$log"
    return 1
  fi
}
