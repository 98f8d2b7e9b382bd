// Turning a committed table of packed puzzles into the bank's puzzle arrays.
#pragma once

#include <vector>

#include "puzzles/SudokuData.h"
#include "puzzles/tables/PuzzleTables.h"

std::vector<SudokuData::SudokuBoardData> puzzlesFromRows(
    const sudoku::tables::PuzzleRow (&rows)[sudoku::tables::kPuzzlesPerLevel]);
