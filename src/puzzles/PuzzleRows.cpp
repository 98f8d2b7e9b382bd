#include "puzzles/PuzzleRows.h"

#include <map>
#include <memory>

namespace {
std::shared_ptr<std::vector<int>> cells(const std::array<int, 81>& digits) {
  return std::make_shared<std::vector<int>>(digits.begin(), digits.end());
}

// Each table is unpacked once per run: every game screen fills the bank anew, and unpacking all
// two hundred puzzles each time would cost a scene load more than building its board.
const std::vector<sudoku::tables::PuzzleDigits>& unpacked(
    const sudoku::tables::PuzzleRow (&rows)[sudoku::tables::kPuzzlesPerLevel]) {
  static std::map<const sudoku::tables::PuzzleRow*, std::vector<sudoku::tables::PuzzleDigits>> tables;
  std::vector<sudoku::tables::PuzzleDigits>& table = tables[rows];
  if (table.empty()) {
    table.reserve(sudoku::tables::kPuzzlesPerLevel);
    for (const auto& row : rows) table.push_back(sudoku::tables::unpack(row.packed));
  }
  return table;
}
}  // namespace

std::vector<SudokuData::SudokuBoardData> puzzlesFromRows(
    const sudoku::tables::PuzzleRow (&rows)[sudoku::tables::kPuzzlesPerLevel]) {
  std::vector<SudokuData::SudokuBoardData> puzzles;
  puzzles.reserve(sudoku::tables::kPuzzlesPerLevel);
  // Fresh arrays for every bank: the game's copies never reach the unpacked tables.
  for (const auto& digits : unpacked(rows)) puzzles.emplace_back(cells(digits.givens), cells(digits.solution));
  return puzzles;
}
