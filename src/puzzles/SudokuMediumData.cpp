/*
 * Passes the Medium table to puzzlesFromRows, which unpacks it once per run.
 */
#include "puzzles/SudokuMediumData.h"

#include "puzzles/PuzzleRows.h"
#include "puzzles/tables/PuzzleTables.h"

std::vector<SudokuData::SudokuBoardData> SudokuMediumData::getData() {
  return puzzlesFromRows(sudoku::tables::kMediumPuzzles);
}
