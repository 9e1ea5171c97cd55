#!/usr/bin/env bash
# Installs a folder's npm dependencies at the versions its lockfile pins
# (npm ci), unless they are there already from the same lockfile.
#
#   bash scripts/lib/npm-deps.sh FOLDER
set -euo pipefail
folder=${1:?usage: npm-deps.sh FOLDER}
# Two stages of one run (or two runs) may install one folder's at once:
# one at a time, the second then finding them there.
exec 9<"$folder/package-lock.json"
flock 9
if [ ! -f "$folder/node_modules/.package-lock.json" ] ||
  [ "$folder/package-lock.json" -nt "$folder/node_modules/.package-lock.json" ]; then
  (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error)
fi
