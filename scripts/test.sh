#!/usr/bin/env bash
# Runs every test: the source check (clang-format style, includes), the JavaScript lint (ESLint,
# eslint.config.mjs, over platform/ and tests/web/), native build and tests, the
# web build, the tests again under AddressSanitizer and UndefinedBehaviorSanitizer, the
# monkey test of the runner, the saved-game fuzzer for a bounded time, and the browser tests. Every step runs; a missing tool is installed by scripts/setup.sh, and
# one that still cannot be found stops the run with a message.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
export NODE_PATH=/usr/share/nodejs

bash scripts/setup.sh

step() { printf '\n=== %s ===\n' "$*"; }

step "source style and includes"
bash scripts/check-source.sh

step "JavaScript lint (eslint.config.mjs)"
node_modules/.bin/eslint platform tests/web

step "native build and tests"
cmake --preset native >/dev/null
cmake --build --preset native
ctest --preset native

step "web build"
bash platform/web/build.sh

step "tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize

step "monkey test: random runner scripts and damaged saved games under the sanitizers"
python3 tests/headless/monkey.py --cli build/sanitize/platform/headless/sudoku-cli

step "saved-game fuzzer"
sh tests/fuzz/run.sh "${SUDOKU_FUZZ_SECONDS:-60}"

step "browser tests"
bash tests/web/run.sh
