/*
 * Converts grids to and from text and checks them against the rules of the game, scanning cells by
 * index and keeping no state between calls.
 */
#include "logic/Grid81.h"

namespace sudoku::logic {

std::optional<Grid81> parseGrid(std::string_view text) {
  if (text.size() != 81) return std::nullopt;
  Grid81 grid{};
  for (int i = 0; i < 81; ++i) {
    const char c = text[i];
    if (c == '.') {
      grid[i] = 0;
    } else if (c >= '0' && c <= '9') {
      grid[i] = static_cast<std::uint8_t>(c - '0');
    } else {
      return std::nullopt;
    }
  }
  return grid;
}

std::string gridToString(const Grid81& grid) {
  std::string text(81, '0');
  // Entries must be 0-9 to come out as digits: 10 would give ':'.
  for (int i = 0; i < 81; ++i) text[i] = static_cast<char>('0' + grid[i]);
  return text;
}

int countGivens(const Grid81& grid) {
  int n = 0;
  for (std::uint8_t v : grid) n += v != 0;
  return n;
}

bool hasNoConflicts(const Grid81& grid) {
  unsigned rows[9] = {}, cols[9] = {}, boxes[9] = {};
  for (int i = 0; i < 81; ++i) {
    const int v = grid[i];
    if (v == 0) continue;
    if (v > 9) return false;
    // Bit v marks digit v as seen in a unit. Cell 50 has r = 5, c = 5 and so b = 1 * 3 + 1 = 4,
    // the middle box.
    const unsigned bit = 1u << v;
    const int r = i / 9, c = i % 9, b = (r / 3) * 3 + c / 3;
    if ((rows[r] | cols[c] | boxes[b]) & bit) return false;
    rows[r] |= bit;
    cols[c] |= bit;
    boxes[b] |= bit;
  }
  return true;
}

// The count alone would accept repeats; 81 filled cells without one leave each unit nine different
// digits.
bool isCompleteGrid(const Grid81& grid) { return countGivens(grid) == 81 && hasNoConflicts(grid); }

bool givensMatchSolution(const Grid81& givens, const Grid81& solution) {
  for (int i = 0; i < 81; ++i) {
    if (givens[i] != 0 && givens[i] != solution[i]) return false;
  }
  return true;
}

}  // namespace sudoku::logic
