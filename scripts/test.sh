#!/usr/bin/env bash
# Runs every test: native build and tests, the web build, the tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, the saved-game fuzzer for a bounded time,
# and the browser tests.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
export NODE_PATH=/usr/share/nodejs

bash scripts/setup.sh

step() { printf '\n=== %s ===\n' "$*"; }

step "native build and tests"
cmake --preset native >/dev/null
cmake --build --preset native
ctest --preset native

step "web build"
if [ -x platform/web/build.sh ]; then
  platform/web/build.sh
else
  cmake --preset web >/dev/null
  cmake --build --preset web
fi

step "tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize

if [ -x tests/fuzz/run.sh ]; then
  step "saved-game fuzzer"
  tests/fuzz/run.sh "${SUDOKU_FUZZ_SECONDS:-60}"
fi

if [ -x tests/web/run.sh ]; then
  step "browser tests"
  tests/web/run.sh
fi
