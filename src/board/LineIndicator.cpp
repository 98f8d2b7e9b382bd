/*
 * Answers which cells share a row, column or box with a given one by searching two 9×9 tables
 * filled in the constructor. Each lookup finds the index in a table, then copies out the nine
 * entries through at(). An index found nowhere leaves −1 as its position, which at() turns into an
 * exception.
 */
#include "board/LineIndicator.h"

#include <stdexcept>

#include "engine/Object.h"
#include "engine/Throw.h"

engine::Ref<LineIndicator> LineIndicator::instance;

namespace {
// Checked indexing: an index that was not found (−1) must fail, never read past a table.
template <class Table>
const auto& at(const Table& table, int index) {
  if (index < 0 || static_cast<size_t>(index) >= table.size()) engine::throwOutOfRange("square index not on the board");
  return table[static_cast<size_t>(index)];
}
}  // namespace

LineIndicator::LineIndicator()
    : square_data{{{0, 1, 2, 9, 10, 11, 18, 19, 20},
                   {3, 4, 5, 12, 13, 14, 21, 22, 23},
                   {6, 7, 8, 15, 16, 17, 24, 25, 26},
                   {27, 28, 29, 36, 37, 38, 45, 46, 47},
                   {30, 31, 32, 39, 40, 41, 48, 49, 50},
                   {33, 34, 35, 42, 43, 44, 51, 52, 53},
                   {54, 55, 56, 63, 64, 65, 72, 73, 74},
                   {57, 58, 59, 66, 67, 68, 75, 76, 77},
                   {60, 61, 62, 69, 70, 71, 78, 79, 80}}} {
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) line_data[r][c] = r * 9 + c;
  }
  for (int i = 0; i < 81; ++i) line_data_flat[i] = i;
}

void LineIndicator::onCreate() {
  // The first indicator created keeps the role; a later one removes itself and leaves instance
  // pointing at the first.
  if (instance) {
    engine::Object::remove(*this);
    return;
  }
  instance = this;
}

std::pair<int, int> LineIndicator::getSquarePosition(int square_index) const {
  std::pair<int, int> position{-1, -1};
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      if (line_data[r][c] == square_index) position = {r, c};
    }
  }
  return position;
}

std::vector<int> LineIndicator::getHorizontalLine(int square_index) const {
  auto [row, column] = getSquarePosition(square_index);
  std::vector<int> line(9);
  for (int i = 0; i < 9; ++i) line[i] = at(at(line_data, row), i);
  return line;
}

// For index 40, at row 4 and column 4, this gives 4, 13, 22 and so on down to 76.
std::vector<int> LineIndicator::getVerticalLine(int square_index) const {
  auto [row, column] = getSquarePosition(square_index);
  std::vector<int> line(9);
  for (int i = 0; i < 9; ++i) line[i] = at(at(line_data, i), column);
  return line;
}

// Index 40 is found in box 4, which gives 30, 31, 32, 39, 40, 41, 48, 49, 50.
std::vector<int> LineIndicator::getSquare(int square_index) const {
  int box = -1;
  for (int r = 0; r < 9; ++r) {
    for (int p = 0; p < 9; ++p) {
      if (square_data[r][p] == square_index) box = r;
    }
  }
  std::vector<int> square(9);
  for (int i = 0; i < 9; ++i) square[i] = at(at(square_data, box), i);
  return square;
}
