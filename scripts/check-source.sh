#!/usr/bin/env bash
# Fails when a C++ file of the tree is not in the committed .clang-format style (clang-format 14,
# the version the tree was formatted with), or when an include climbs out of its folder with
# "../" – the one way past the floor views of cmake/Floors.cmake.
#   scripts/check-source.sh          check
#   scripts/check-source.sh --fix    format the files in place
set -euo pipefail
cd "$(dirname "$0")/.."
format="${CLANG_FORMAT:-clang-format-14}"
if ! command -v "$format" >/dev/null; then
  echo "check-source: $format not found (Debian: apt-get install -y clang-format-14)" >&2
  exit 1
fi
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | while read -r f; do [ -f "$f" ] && echo "$f"; done)

if [ "${1:-}" = "--fix" ]; then
  "$format" -i "${files[@]}"
  exit 0
fi

status=0
report="$(mktemp)"
trap 'rm -f "$report"' EXIT
if ! "$format" --dry-run --Werror "${files[@]}" 2>"$report"; then
  echo "check-source: these files are not formatted (run scripts/check-source.sh --fix):" >&2
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/  \1/p' "$report" | sort -u >&2
  status=1
fi
if grep -n '#include "\.\./' "${files[@]}"; then
  echo "check-source: include by the folder's own name, not with ../" >&2
  status=1
fi
exit $status
