#!/usr/bin/env bash
# Plays the game: builds the web version and serves it on localhost (open the printed address in
# a browser; with --lan, phones on the local network can open it too).
#   bash scripts/play.sh [--lan] [--port N]
#   bash scripts/play.sh --headless [SEED] [MOVES]   a short scripted game in the headless runner
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
if [ "${1:-}" = "--headless" ]; then
  shift
  exec bash scripts/play-headless.sh "$@"
fi
export NODE_PATH=/usr/share/nodejs
platform/web/build.sh
exec node platform/web/serve.mjs "$@"
