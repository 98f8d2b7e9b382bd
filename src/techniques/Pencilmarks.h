#pragma once

#include <array>
#include <cstdint>

namespace sudoku::techniques {

// Units 0-8 are the rows, 9-17 the columns, 18-26 the boxes (each box row by
// row, left to right). Cells are numbered row by row: cell = row * 9 + column.
struct Geometry {
  std::uint8_t unit[27][9];
  std::uint8_t unitsOf[81][3];  // row, column, box unit of each cell
  std::uint8_t peers[81][20];
  bool sees[81][81];  // distinct cells sharing a unit

  Geometry();
};

const Geometry& geometry();

// A 9x9 grid of digits, row by row, 0 for an empty cell.
using Digits81 = std::array<std::uint8_t, 81>;

// The pencil-marked grid: each cell's digit or its candidates. Candidate bit
// (d - 1) stands for digit d.
struct Pencilmarks {
  std::uint16_t cand[81];
  std::uint8_t value[81];
  int open = 81;
  bool broken = false;  // a contradiction showed: the puzzle has no solution

  // Every empty cell may hold any digit not standing in its row, column or
  // box. A digit that clashes with one placed before marks the grid broken.
  static Pencilmarks fromDigits(const Digits81& digits);

  void place(int cell, int digit);
  // Rules out one candidate; false when it was not there.
  bool eliminate(int cell, int digit);

  bool has(int cell, int digit) const { return (cand[cell] >> (digit - 1)) & 1u; }

  // Unit-local positions (bit k = k-th cell of the unit) where `digit` may go.
  unsigned positions(int u, int digit) const;
  // Digits already standing in a unit, as candidate bits.
  unsigned placedIn(int u) const;
};

}  // namespace sudoku::techniques
