#!/usr/bin/env bash
# Plays the game: for now a short scripted game in the headless runner, printing the board.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh
cmake --preset native >/dev/null
cmake --build --preset native --target sudoku-cli
script="scripts/demo-game.txt"
[ -f "$script" ] || script="scripts/demo.txt"
exec build/native/platform/headless/sudoku-cli --data-dir "${SUDOKU_DATA_DIR:-build/native/play-data}" "$script"
