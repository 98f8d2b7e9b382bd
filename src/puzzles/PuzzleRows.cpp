#include "puzzles/PuzzleRows.h"

#include <memory>

namespace {
std::shared_ptr<std::vector<int>> cells(const std::array<int, 81>& digits) {
  return std::make_shared<std::vector<int>>(digits.begin(), digits.end());
}
}  // namespace

std::vector<SudokuData::SudokuBoardData> puzzlesFromRows(
    const sudoku::tables::PuzzleRow (&rows)[sudoku::tables::kPuzzlesPerLevel]) {
  std::vector<SudokuData::SudokuBoardData> puzzles;
  puzzles.reserve(sudoku::tables::kPuzzlesPerLevel);
  for (const auto& row : rows) {
    const sudoku::tables::PuzzleDigits digits = sudoku::tables::unpack(row.packed);
    puzzles.emplace_back(cells(digits.givens), cells(digits.solution));
  }
  return puzzles;
}
