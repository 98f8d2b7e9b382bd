#!/usr/bin/env bash
# A short scripted game in the headless runner: it opens the menu, starts an Easy game, fills a
# few cells (one of them wrongly, to show a lost life) and prints the board after each move.
# With MOVES 81 it solves the whole puzzle and the win panel comes up.
#   bash scripts/play-headless.sh [SEED] [MOVES]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
seed="${1:-1}"
moves="${2:-6}"
cmake --preset native >/dev/null
cmake --build --preset native --target sudoku-cli >/dev/null
cli=build/native/platform/headless/sudoku-cli
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# Which puzzle does this seed deal, and what is its solution?
index=$(printf 'scene MainMenu\ntap Easy\nlog\n' | "$cli" --data-dir "$data" --seed "$seed" |
        sed -n 's/^info: Selected \([0-9]*\) Sudoku data$/\1/p')
read -r givens solution < <("$cli" --bank | awk -v i="$index" '$1 == "Easy" && $2 == i { print $3, $4 }')

{
  echo "scene MainMenu"
  echo "tap Easy"
  echo "echo Easy puzzle $index:"
  echo "board"
  made=0
  for ((cell = 0; cell < 81 && made < moves; cell++)); do
    [ "${givens:cell:1}" = 0 ] || continue
    digit="${solution:cell:1}"
    if [ "$made" -eq 1 ]; then
      wrong=$((digit % 9 + 1))
      echo "tap Cell$cell"
      echo "tap Key$wrong"
      echo "echo Move $((made + 1)): $wrong in row $((cell / 9 + 1)), column $((cell % 9 + 1)) is wrong: a life is lost"
      echo "board"
    fi
    echo "tap Cell$cell"
    echo "tap Key$digit"
    echo "frame 1"
    echo "echo Move $((made + 1)): $digit in row $((cell / 9 + 1)), column $((cell % 9 + 1))"
    echo "board"
    made=$((made + 1))
  done
  echo "tree Clock"
  echo "tree WinPanel"
  echo "quit"
} | "$cli" --data-dir "$data" --seed "$seed" |
  sed -e 's/^{"scene".*"name":"Clock".*"text":"\([^"]*\)".*$/Clock: \1/' \
      -e 's/^{"scene".*"name":"WinPanel","path":"[^"]*","active":\(true\|false\).*$/Win panel shown: \1/'
