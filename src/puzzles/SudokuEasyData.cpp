/*
 * Passes the Easy table to puzzlesFromRows, which unpacks it once per run.
 */
#include "puzzles/SudokuEasyData.h"

#include "puzzles/PuzzleRows.h"
#include "puzzles/tables/PuzzleTables.h"

std::vector<SudokuData::SudokuBoardData> SudokuEasyData::getData() {
  return puzzlesFromRows(sudoku::tables::kEasyPuzzles);
}
