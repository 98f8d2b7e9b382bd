#!/bin/sh
# Builds the saved-game fuzz target (the fuzz preset: clang's libFuzzer with the address and
# undefined sanitizers, into build/fuzz) and runs it for a bounded time over the committed seeds.
#
#   tests/fuzz/run.sh [SECONDS]      default 60
#
# New inputs go to build/fuzz/corpus/config; the committed seeds in tests/fuzz/corpus/config are
# only read. A crash leaves its input in build/fuzz/ and the script fails.
set -eu

seconds="${1:-60}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build/fuzz"
cd "$root"

if ! command -v clang++-14 >/dev/null; then
  echo "fuzz: clang++-14 not found (Debian: apt-get install -y clang-14 libclang-rt-14-dev)" >&2
  exit 1
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target config_fuzz >/dev/null

mkdir -p "$build/corpus/config"
cd "$build"
"$build/tests/fuzz/config_fuzz" "$build/corpus/config" "$root/tests/fuzz/corpus/config" \
  -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
