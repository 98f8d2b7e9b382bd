#!/usr/bin/env bash
# Builds the web version into build/web/site/: configures the web preset, then builds.
# Needs Emscripten and Node (Debian: apt-get install -y emscripten nodejs).
set -euo pipefail
cd "$(dirname "$0")/../.."
if ! command -v emcc >/dev/null; then
  echo "emcc not found: install Emscripten (Debian: apt-get install -y emscripten)" >&2
  exit 1
fi
# Configured every time, so a change to the preset reaches a build folder made before it.
cmake --preset web >/dev/null
cmake --build --preset web --target web-site
echo "Site ready in build/web/site/"
