#!/usr/bin/env bash
# Plays the game: builds the web version and serves it on localhost, by default at
# http://127.0.0.1:8080/ (the address is printed last; with --lan, phones on the local network
# can open it too).
#   bash scripts/play.sh [--lan] [--port N]
#   bash scripts/play.sh --headless [SEED] [MOVES]   a short scripted game in the headless runner
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
# Only what building and serving the game need: not the test toolchain, not the browser tests'.
if [ "${1:-}" = "--headless" ]; then
  shift
  bash scripts/setup.sh --headless
  exec bash scripts/play-headless.sh "$@"
fi
bash scripts/setup.sh --play
export NODE_PATH=/usr/share/nodejs
platform/web/build.sh
exec node platform/web/serve.mjs "$@"
