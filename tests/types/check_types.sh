#!/usr/bin/env bash
# The bindings' type information as a host's checker sees it: mypy (Python
# stubs) and tsc --strict (the Node and web declarations) accept the good
# hosts, and in each bad host find exactly its mistakes, each on a line
# marked "refused:" (a string where a number goes, a missing argument, a
# handle of another kind).
set -u
cd "$(dirname "$0")"
status=0
fail() { echo "FAIL: $*"; status=1; }
for tool in mypy tsc; do
  command -v "$tool" >/dev/null && continue
  # Without the tool nothing is checked: on CI that must not pass.
  if [ -n "${CI:-}" ]; then fail "$tool is missing (bash scripts/setup.sh installs it)"; else echo "SKIPPED: no $tool"; fi
  exit $status
done

# A good host: the checker says nothing. A bad one: it names the marked lines.
expect() { # NAME GOOD|BAD COMMAND...
  local name=$1 want=$2
  shift 2
  out=$("$@" 2>&1)
  local code=$?
  if [ "$want" = good ]; then
    [ $code -eq 0 ] || fail "$name is refused: $out"
  else
    lines=$(printf '%s\n' "$out" | sed -n 's/^[a-z_]*\.\(py\|ts\)[:(]\([0-9]*\)[:,].*error.*/\2/p' | sort -nu | xargs)
    marked=$(grep -n 'refused:' "$name" | cut -d: -f1 | xargs)
    [ $code -ne 0 ] && [ "$lines" = "$marked" ] || fail "$name: expected errors on lines [$marked], got [$lines]: $out"
  fi
}
# Every export and helper of the description is called in each good
# TypeScript host, so that none of their declarations goes unchecked.
for host in good_host.ts good_page.ts; do
  for name in $(python3 -c 'import json
api = json.load(open("../../api/flatsdl.json"))
print(*[c["name"] for c in api["exports"] + api["helpers"]])'); do
    grep -q "f\.$name(" "$host" || fail "$host calls no f.$name(...): each export and helper is called as it is declared"
  done
done
python_check=(env MYPYPATH=../../bindings/python mypy --strict --no-error-summary --cache-dir=/dev/null)
node_check=(tsc --strict --noEmit --module commonjs --target es2020)
web_check=(tsc --strict --noEmit --module node16 --moduleResolution node16 --target es2020 --lib es2020,dom)
expect "good_host.py" good "${python_check[@]}" good_host.py
expect "bad_host.py" bad "${python_check[@]}" bad_host.py
expect "good_host.ts" good "${node_check[@]}" good_host.ts
expect "bad_host.ts" bad "${node_check[@]}" bad_host.ts
module_check=(tsc --strict --noEmit --module nodenext --moduleResolution nodenext --target es2020)
expect "good_module.mts" good "${module_check[@]}" good_module.mts
expect "good_page.ts" good "${web_check[@]}" good_page.ts
expect "bad_page.ts" bad "${web_check[@]}" bad_page.ts
[ $status = 0 ] && echo "types: the good hosts pass, the bad ones fail where they should"
exit $status
