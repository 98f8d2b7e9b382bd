#pragma once

// The built-in puzzles: 50 per level, written by tools/generator
// (sudoku-generator) and committed. A saved game names its puzzle by level and
// position, so once a table is committed its order never changes.
//
// Each table's source file opens with the grading scale and, for every
// position, the number of givens and the grade.

namespace sudoku::tables {

// One puzzle, as 81-character texts read row by row (index = row * 9 + column).
struct PuzzleRow {
  const char* givens;    // '0' for an empty cell, else the given digit
  const char* solution;  // the full solution, every character '1'-'9'
  const char* hardest;   // the grade: the name of the hardest technique needed
                         // (see sudoku::logic::techniqueName)
};

inline constexpr int kPuzzlesPerLevel = 50;

extern const PuzzleRow kEasyPuzzles[kPuzzlesPerLevel];
extern const PuzzleRow kMediumPuzzles[kPuzzlesPerLevel];
extern const PuzzleRow kHardPuzzles[kPuzzlesPerLevel];
extern const PuzzleRow kVeryHardPuzzles[kPuzzlesPerLevel];

}  // namespace sudoku::tables
