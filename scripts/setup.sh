#!/usr/bin/env bash
# Installs what building, playing and testing the game need, on a fresh Debian machine.
# Only what is missing is installed; a machine that has everything is left alone.
set -euo pipefail

need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
for pkg in g++ cmake make libgtest-dev libbenchmark-dev emscripten node-acorn chromium clang-14 libclang-rt-14-dev \
  clang-format-14; do
  have_pkg "$pkg" || need+=("$pkg")
done
# Node may come from another packaging than Debian's: ask for the commands, not the packages.
command -v node >/dev/null || need+=(nodejs)
command -v npm >/dev/null || need+=(npm)

if ((${#need[@]})); then
  echo "setup: installing ${need[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${need[@]}"
fi

# The browser tests drive Debian's chromium through playwright-core, and esbuild bundles the
# page's script; all are pinned by the lock file. npm ci runs again whenever the lock file is
# newer than what it installed (npm keeps its own copy in node_modules/.package-lock.json), so a
# package added to the lock file is never missing.
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ -f "$root/package-lock.json" ] && { [ ! -f "$root/node_modules/.package-lock.json" ] ||
  [ "$root/package-lock.json" -nt "$root/node_modules/.package-lock.json" ]; }; then
  (cd "$root" && npm ci --no-audit --no-fund --loglevel=error)
fi
