/*
 * Passes the Hard table to puzzlesFromRows, which unpacks it once per run.
 */
#include "puzzles/SudokuHardData.h"

#include "puzzles/PuzzleRows.h"
#include "puzzles/tables/PuzzleTables.h"

std::vector<SudokuData::SudokuBoardData> SudokuHardData::getData() {
  return puzzlesFromRows(sudoku::tables::kHardPuzzles);
}
