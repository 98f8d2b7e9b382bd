// What a level key deals: a bank puzzle not dealt before, at random among those left; once the
// level's bank is all dealt, a fresh puzzle from the generator, graded in the level's band and
// never one dealt before. What was dealt is kept in the dealt-puzzles file (save/DealtPuzzles.h).
//
// With nothing dealt yet every bank puzzle is left, so the draw is the plain one: the same seed
// deals the same puzzle as a game that keeps no such file. Without a puzzle maker (a front end
// that has none) a level whose bank is all dealt draws among all of its bank puzzles again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "puzzles/OwnPuzzle.h"
#include "puzzles/SudokuData.h"

struct PuzzleDeal {
  int board_index = -1;            // the bank position dealt, or -1 for a fresh puzzle
  std::optional<OwnPuzzle> fresh;  // the fresh puzzle, when one was dealt
};

PuzzleDeal dealPuzzle(const std::string& level, const std::vector<SudokuData::SudokuBoardData>& bank);
