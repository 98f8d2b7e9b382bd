#!/usr/bin/env bash
# Plays the game: for now a short scripted game in the headless runner, printing the board
# after each move.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
exec bash "$root/scripts/play-headless.sh" "$@"
