/*
 * Passes the VeryHard table to puzzlesFromRows, which unpacks it once per run.
 */
#include "puzzles/SudokuVeryHardData.h"

#include "puzzles/PuzzleRows.h"
#include "puzzles/tables/PuzzleTables.h"

std::vector<SudokuData::SudokuBoardData> SudokuVeryHardData::getData() {
  return puzzlesFromRows(sudoku::tables::kVeryHardPuzzles);
}
