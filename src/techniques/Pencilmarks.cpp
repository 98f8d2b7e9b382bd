/*
 * Builds the lookup tables of the 9x9 grid and keeps each cell's candidates in step with the
 * digits placed. fromDigits opens every cell to all nine digits, then lets place strike each given
 * digit from the cells that see it. Searches read the grid back one unit at a time: positions from
 * the candidates, placedIn from the digits.
 */
#include "techniques/Pencilmarks.h"

namespace sudoku::techniques {

Geometry::Geometry() : unit{}, unitsOf{}, peers{}, sees{} {
  for (int i = 0; i < 81; ++i) {
    // Cell 32 has r 3, c 5, b 4 and k 2, so it is stored in unit[3][5], unit[14][3] and
    // unit[22][2].
    const int r = i / 9, c = i % 9, b = (r / 3) * 3 + c / 3;
    const int k = (r % 3) * 3 + c % 3;
    unit[r][c] = static_cast<std::uint8_t>(i);
    unit[9 + c][r] = static_cast<std::uint8_t>(i);
    unit[18 + b][k] = static_cast<std::uint8_t>(i);
    unitsOf[i][0] = static_cast<std::uint8_t>(r);
    unitsOf[i][1] = static_cast<std::uint8_t>(9 + c);
    unitsOf[i][2] = static_cast<std::uint8_t>(18 + b);
  }
  for (int i = 0; i < 81; ++i) {
    for (int j = 0; j < 81; ++j) {
      sees[i][j] = i != j && (i / 9 == j / 9 || i % 9 == j % 9 || ((i / 27) == (j / 27) && (i % 9) / 3 == (j % 9) / 3));
    }
    int n = 0;
    for (int j = 0; j < 81; ++j) {
      // A cell sees 8 others in its row, 8 in its column and 4 more in its box, which fills the 20
      // places exactly.
      if (sees[i][j]) peers[i][n++] = static_cast<std::uint8_t>(j);
    }
  }
}

const Geometry& geometry() {
  static const Geometry g;
  return g;
}

Pencilmarks Pencilmarks::fromDigits(const Digits81& digits) {
  Pencilmarks b;
  for (int c = 0; c < 81; ++c) {
    b.cand[c] = 0x1FF;
    b.value[c] = 0;
  }
  for (int c = 0; c < 81; ++c) {
    const int v = digits[c];
    if (v == 0) continue;
    // A second 5 in a row finds its bit already struck by the first.
    if (v > 9 || !(b.cand[c] & (1u << (v - 1)))) {
      b.broken = true;
      break;
    }
    b.place(c, v);
  }
  return b;
}

// The cell must be empty, or open is counted down twice. A peer that loses its last candidate does
// not set broken here, as it would in eliminate.
void Pencilmarks::place(int cell, int digit) {
  const Geometry& g = geometry();
  value[cell] = static_cast<std::uint8_t>(digit);
  cand[cell] = 0;
  --open;
  const std::uint16_t keep = static_cast<std::uint16_t>(~(1u << (digit - 1)));
  for (std::uint8_t p : g.peers[cell]) cand[p] &= keep;
}

bool Pencilmarks::eliminate(int cell, int digit) {
  const std::uint16_t bit = static_cast<std::uint16_t>(1u << (digit - 1));
  if (!(cand[cell] & bit)) return false;
  cand[cell] &= static_cast<std::uint16_t>(~bit);
  if (cand[cell] == 0) broken = true;
  return true;
}

unsigned Pencilmarks::positions(int u, int digit) const {
  const Geometry& g = geometry();
  const unsigned bit = 1u << (digit - 1);
  unsigned m = 0;
  for (int k = 0; k < 9; ++k) {
    if (cand[g.unit[u][k]] & bit) m |= 1u << k;
  }
  return m;
}

unsigned Pencilmarks::placedIn(int u) const {
  const Geometry& g = geometry();
  unsigned m = 0;
  for (int k = 0; k < 9; ++k) {
    const int v = value[g.unit[u][k]];
    if (v) m |= 1u << (v - 1);
  }
  return m;
}

}  // namespace sudoku::techniques
