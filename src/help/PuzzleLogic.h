// Where the exact solver, the grader and the puzzle maker live: the front end says. Natively they
// are linked into the game; a front end that keeps them out of its first download sets its own
// (or none, and then the game deals only the bank's puzzles and says so where it must).
//
// Everything travels as plain numbers: 81 cells in square-index order, 0 for an empty one, and a
// level key of the game's level table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace help {

struct MadeGame {
  std::string level;          // the level key it is graded in
  std::vector<int> givens;    // 81
  std::vector<int> solution;  // 81
};

// What a typed-in puzzle comes to.
struct PuzzleVerdict {
  int solutions = 0;          // 0, 1, or 2 for more than one
  std::vector<int> clashes;   // square indexes of givens that clash with another given
  std::vector<int> solution;  // 81 when there is exactly one solution
  // The level key its grade falls in ("Easy" ... "VeryHard"), or "" when it needs guessing.
  std::string level;
  // The checker is on its way (a front end that fetches it on demand): nothing else is set.
  bool pending = false;
};

struct PuzzleLogic {
  // A fresh puzzle of the level, graded within the level's band, made from `seed` alone.
  std::optional<MadeGame> (*fresh)(std::string_view level, std::uint64_t seed);
  // The puzzle of the day `date` ("YYYY-MM-DD"), the same on every build; nothing for no date.
  std::optional<MadeGame> (*daily)(std::string_view date);
  // The verdict on 81 givens (each 0-9).
  PuzzleVerdict (*check)(const std::vector<int>& givens);
};

// The logic the game asks: natively the linked one until a front end sets another; nullptr when
// there is none.
const PuzzleLogic* puzzleLogic();
void setPuzzleLogic(const PuzzleLogic* logic);

}  // namespace help
