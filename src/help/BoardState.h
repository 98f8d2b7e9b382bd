// BoardState: what the player can change on the board, read from the 81 cells at one moment:
// each cell's number, whether it is locked, and the notes it shows. The help controls compare
// such pictures (has anything changed since?) and put one back (undo).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Ref.h"

class GridSquare;
namespace engine {
class Object;
}

namespace help {

struct CellState {
  std::uint8_t number = 0;  // 0 for an empty cell
  bool locked = false;      // a given or a correct entry
  std::uint16_t notes = 0;  // bit v-1 for note v
  friend bool operator==(const CellState&, const CellState&) = default;
};

using BoardState = std::array<CellState, 81>;

// The board object's cells in square-index order (its children that are cells). Fewer than 81
// before the board has made them.
std::vector<engine::Ref<GridSquare>> cellsOf(const engine::Object& board);

BoardState readBoard(const std::vector<engine::Ref<GridSquare>>& cells);
CellState readCell(const GridSquare& cell);

// The numbers that may still go into a cell: those not standing in its row, column or box.
std::uint16_t candidatesOf(const BoardState& board, int cell);

// The cells of one row, column or box as one another's peers.
bool sameHouse(int a, int b);

}  // namespace help
