#!/bin/sh
# Builds the saved-game fuzz target with clang's libFuzzer (address and undefined sanitizers) and
# runs it for a bounded time over the committed seed corpus.
#
#   tests/fuzz/run.sh [SECONDS]      default 60
#
# The game's libraries are built by the project's CMake with clang in build/fuzz (the default
# build uses g++ and never sees this target). New inputs go to build/fuzz/corpus/config; the
# committed seeds in tests/fuzz/corpus/config are only read. A crash leaves its input in
# build/fuzz/ and the script fails.
set -eu

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build/fuzz"
cxx="${FUZZ_CXX:-clang++-14}"
flags="-g -O1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_CXX_FLAGS="$flags -fsanitize=fuzzer-no-link" \
  -DSUDOKU_BUILD_TESTS=OFF -DSUDOKU_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j8 --target sudoku_game >/dev/null

"$cxx" -std=c++20 $flags -fsanitize=fuzzer -I"$root/src" \
  "$root/tests/fuzz/config_fuzz.cpp" \
  "$build/libsudoku_game.a" "$build/libsudoku_logic.a" "$build/libsudoku_engine.a" \
  -o "$build/config_fuzz"

mkdir -p "$build/corpus/config"
cd "$build"
./config_fuzz "$build/corpus/config" "$root/tests/fuzz/corpus/config" \
  -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
