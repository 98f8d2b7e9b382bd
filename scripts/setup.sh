#!/usr/bin/env bash
# Installs what the game needs on a fresh Debian machine, and only what is missing; a machine that
# has everything is left alone.
#   bash scripts/setup.sh            building, playing and testing (the test toolchain, the browser)
#   bash scripts/setup.sh --play     building and serving the web game only
#   bash scripts/setup.sh --headless building and playing the headless runner only
set -euo pipefail

mode="${1:-all}"
case "$mode" in
  --play) packages=(cmake make emscripten node-acorn) ;;
  # The native preset builds the tests and benchmarks beside the runner.
  --headless) packages=(g++ cmake make libgtest-dev libbenchmark-dev) ;;
  all) packages=(g++ cmake make libgtest-dev libbenchmark-dev emscripten node-acorn chromium clang-14
    libclang-rt-14-dev clang-format-14) ;;
  *)
    echo "setup: unknown mode $mode (--play, --headless or none)" >&2
    exit 2
    ;;
esac

need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
for pkg in "${packages[@]}"; do
  have_pkg "$pkg" || need+=("$pkg")
done
if [ "$mode" != --headless ]; then
  # Node may come from another packaging than Debian's: ask for the commands, not the packages.
  command -v node >/dev/null || need+=(nodejs)
  command -v npm >/dev/null || need+=(npm)
fi

if ((${#need[@]})); then
  echo "setup: installing ${need[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${need[@]}"
fi

[ "$mode" = --headless ] && exit 0

# esbuild bundles the page's script (the lock file's "dependencies": all that building the game
# needs); the browser tests drive Debian's chromium through playwright-core, with the other
# "devDependencies". All are pinned by the lock file. npm ci runs again whenever the lock file is
# newer than what it installed (npm keeps its own copy in node_modules/.package-lock.json), or a
# package this mode needs is missing (after an install for playing only, say).
root="$(cd "$(dirname "$0")/.." && pwd)"
[ -f "$root/package-lock.json" ] || exit 0
wanted=(esbuild)
omit=(--omit=dev)
if [ "$mode" = all ]; then
  wanted+=(playwright-core axe-core lighthouse eslint)
  omit=()
fi
stale=0
if [ ! -f "$root/node_modules/.package-lock.json" ] || [ "$root/package-lock.json" -nt "$root/node_modules/.package-lock.json" ]; then
  stale=1
fi
for package in "${wanted[@]}"; do
  [ -f "$root/node_modules/$package/package.json" ] || stale=1
done
if ((stale)); then
  (cd "$root" && npm ci "${omit[@]}" --no-audit --no-fund --loglevel=error)
fi
