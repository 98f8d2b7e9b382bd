// Where the exact solver, the grader and the puzzle maker live. Natively they are linked into the
// game; the web game keeps them out of its first download and asks its host for them by name
// (engine/Host.h: "fresh-puzzle", "daily-puzzle", "puzzle-check"), which the page answers from the
// hint module once it is there. With none the game deals only the bank's puzzles and says so
// where it must.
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
};

enum class LogicAnswer : std::uint8_t {
  Replied,      // the answer is filled in
  Pending,      // the logic is on its way (or making it): ask again in a moment
  Unavailable,  // it cannot be had (no such level or date, or no logic at all)
};

struct PuzzleLogic {
  // A fresh puzzle of the level, graded within the level's band. The linked logic makes it from
  // `seed` alone; a front end that makes them ahead of time may hand over one made before.
  LogicAnswer (*fresh)(std::string_view level, std::uint64_t seed, MadeGame& made);
  // The puzzle of the day `date` ("YYYY-MM-DD"), the same on every build.
  LogicAnswer (*daily)(std::string_view date, MadeGame& made);
  // The verdict on 81 givens (each 0-9).
  LogicAnswer (*check)(const std::vector<int>& givens, PuzzleVerdict& verdict);
};

// The logic the game asks: the linked one where the build links it (native builds), else the
// host's; a test may set another, or none (nullptr).
const PuzzleLogic* puzzleLogic();
void setPuzzleLogic(const PuzzleLogic* logic);
// The logic that asks the current engine's host, in plain bytes.
const PuzzleLogic& hostPuzzleLogic();

}  // namespace help
