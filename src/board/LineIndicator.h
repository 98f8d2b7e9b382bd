// LineIndicator: the board's geometry. Which nine cells share a row, a column or a 3x3 box with a
// cell, in the fixed orders the board walks them (for instance when it flashes them one by one).
//
// A square index is 0–80, row-major: index = row × 9 + column, row 0 at the top. An index outside
// 0–80 is found in no table: the three set lookups then throw std::out_of_range.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

class LineIndicator : public engine::Component {
 public:
  LineIndicator();

  static engine::Ref<LineIndicator> instance;

  // The cell's row, left to right.
  std::vector<int> getHorizontalLine(int square_index) const;
  // The cell's column, top to bottom.
  std::vector<int> getVerticalLine(int square_index) const;
  // The cell's box, row by row.
  std::vector<int> getSquare(int square_index) const;
  // 0 … 80; the same array on every call.
  const std::array<int, 81>& getAllSquaresIndexes() const { return line_data_flat; }

 protected:
  void onCreate() override;

 private:
  friend class LineIndicatorTest;
  // (row, column), or (−1, −1) for an index that is not on the board.
  std::pair<int, int> getSquarePosition(int square_index) const;

  std::array<std::array<int, 9>, 9> line_data;
  std::array<int, 81> line_data_flat;
  std::array<std::array<int, 9>, 9> square_data;
};
