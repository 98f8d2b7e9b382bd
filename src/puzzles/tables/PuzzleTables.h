#pragma once

// The built-in puzzles: 50 per level, written by tools/generator
// (sudoku-generator) and committed. A saved game names its puzzle by level and
// position, so once a table is committed its order never changes.
//
// Each table's source file opens with the grading scale and, for every
// position, the number of givens and the grade.

#include <array>
#include <string>

namespace sudoku::tables {

// One puzzle in 30 bytes, a fifth of its digits as text (every phone downloads the tables):
// bits 0-80 say which cells are given (index = row * 9 + column); then each of the solution's
// first eight rows as the rank of its order of the digits 1-9 among all 9! orders, 19 bits
// each. The last row is what each column still lacks. Bits go least significant first.
inline constexpr int kPackedBytes = 30;
using PackedPuzzle = std::array<unsigned char, kPackedBytes>;

struct PuzzleRow {
  PackedPuzzle packed;
  const char* hardest;  // the grade: the name of the hardest technique needed
                        // (see sudoku::logic::techniqueName)
};

// A puzzle as digits, index = row * 9 + column.
struct PuzzleDigits {
  std::array<int, 81> givens;    // 0 for an empty cell, else the given digit
  std::array<int, 81> solution;  // every cell 1-9
};

PuzzleDigits unpack(const PackedPuzzle& packed);
// The same as 81-character texts ('0' for an empty cell), for tools, tests and benchmarks.
std::string givensText(const PuzzleRow& row);
std::string solutionText(const PuzzleRow& row);
// The packed form of a solved grid and the cells given of it (the generator writes the tables
// with this; a solution that is no Sudoku grid packs to nothing sensible).
PackedPuzzle pack(const PuzzleDigits& puzzle);

inline constexpr int kPuzzlesPerLevel = 50;

extern const PuzzleRow kEasyPuzzles[kPuzzlesPerLevel];
extern const PuzzleRow kMediumPuzzles[kPuzzlesPerLevel];
extern const PuzzleRow kHardPuzzles[kPuzzlesPerLevel];
extern const PuzzleRow kVeryHardPuzzles[kPuzzlesPerLevel];

}  // namespace sudoku::tables
