// What a puzzle the player typed in, pasted or opened from a link comes to: no solution (with the
// givens that clash), more than one, or exactly one with its level by technique, and then the
// puzzle to play. The exact solver and the grader answer (help/PuzzleLogic.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "puzzles/OwnPuzzle.h"

struct EnteredVerdict {
  // What the player reads: "One solution: Medium", "More than one solution", ...
  std::string text;
  // The squares of givens that clash with another given in a row, column or box.
  std::vector<int> clashes;
  // Set when it plays: exactly one solution and at least one cell left to fill.
  std::optional<OwnPuzzle> puzzle;
  // The level key it plays under: its grade's level, "VeryHard" when it needs guessing.
  std::string level;
  // The checker is on its way (it is fetched on demand): ask again once it is there.
  bool pending = false;
};

EnteredVerdict judgeEnteredPuzzle(const std::vector<int>& givens);
