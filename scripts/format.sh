#!/usr/bin/env bash
# Formats every C and C++ file of the project with .clang-format, or with
# --check only reports the files that differ and fails if there are any.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format)
mapfile -t files < <(find glasspane brushwork inputwell clockwork tests examples bench bindings \
  -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -not -path '*/node_modules/*' | sort)
if [ "${1:-}" = "--check" ]; then
  "$format" --dry-run --Werror "${files[@]}"
  echo "format: ${#files[@]} files as .clang-format wants them"
else
  "$format" -i "${files[@]}"
fi
