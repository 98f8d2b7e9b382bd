#include "puzzles/PuzzleRows.h"

#include <memory>

namespace {
std::shared_ptr<std::vector<int>> digits(const char* text) {
  auto values = std::make_shared<std::vector<int>>(81);
  for (int i = 0; i < 81; ++i) (*values)[i] = text[i] - '0';
  return values;
}
}  // namespace

std::vector<SudokuData::SudokuBoardData> puzzlesFromRows(
    const sudoku::tables::PuzzleRow (&rows)[sudoku::tables::kPuzzlesPerLevel]) {
  std::vector<SudokuData::SudokuBoardData> puzzles;
  puzzles.reserve(sudoku::tables::kPuzzlesPerLevel);
  for (const auto& row : rows) puzzles.emplace_back(digits(row.givens), digits(row.solution));
  return puzzles;
}
