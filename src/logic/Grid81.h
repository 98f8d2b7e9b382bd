#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sudoku::logic {

// A 9x9 grid in row-major order (index = row * 9 + column, row 0 at the top).
// Each entry is 0 for an empty cell or a digit 1-9.
using Grid81 = std::array<std::uint8_t, 81>;

// Reads an 81-character text of '0'-'9' ('0' or '.' for an empty cell).
// Returns nothing when the text has another length or another character.
std::optional<Grid81> parseGrid(std::string_view text);

// The 81-digit text of a grid, '0' for an empty cell.
std::string gridToString(const Grid81& grid);

// The number of non-empty cells.
int countGivens(const Grid81& grid);

// True when no row, column or box holds a digit twice (empty cells are ignored).
bool hasNoConflicts(const Grid81& grid);

// True when every row, column and box holds 1-9 exactly once.
bool isCompleteGrid(const Grid81& grid);

// True when every non-empty cell of `givens` holds the digit `solution` has there.
bool givensMatchSolution(const Grid81& givens, const Grid81& solution);

}  // namespace sudoku::logic
