/*
 * Copies the live board into plain values and works out which numbers still fit. cellsOf gathers
 * the cells and readBoard copies them through readCell; candidatesOf then needs only that copy,
 * with sameHouse picking the peers.
 */
#include "help/BoardState.h"

#include "board/GridSquare.h"
#include "engine/Object.h"

namespace help {

std::vector<engine::Ref<GridSquare>> cellsOf(const engine::Object& board) {
  std::vector<engine::Ref<GridSquare>> cells;
  for (size_t i = 0; i < board.childCount(); ++i) {
    if (GridSquare* cell = board.child(i)->get<GridSquare>()) cells.emplace_back(cell);
  }
  return cells;
}

CellState readCell(const GridSquare& cell) {
  CellState state;
  state.number = static_cast<std::uint8_t>(cell.getNumber());
  state.locked = cell.getNumber() != 0 && cell.getHasDefaultValue();
  state.notes = static_cast<std::uint16_t>(cell.getNumber() == 0 ? cell.getNoteBits() : 0);
  return state;
}

BoardState readBoard(const std::vector<engine::Ref<GridSquare>>& cells) {
  BoardState state{};
  for (size_t i = 0; i < cells.size() && i < state.size(); ++i) {
    if (const GridSquare* cell = cells[i].get()) state[i] = readCell(*cell);
  }
  return state;
}

bool sameHouse(int a, int b) {
  // Cells 0 and 10 differ in row and column, but both give 0 for a / 27 and (a % 9) / 3: one box.
  return a / 9 == b / 9 || a % 9 == b % 9 || (a / 27 == b / 27 && (a % 9) / 3 == (b % 9) / 3);
}

std::uint16_t candidatesOf(const BoardState& board, int cell) {
  unsigned standing = 0;
  for (int other = 0; other < 81; ++other) {
    if (other != cell && board[other].number != 0 && sameHouse(cell, other))
      standing |= 1u << (board[other].number - 1);
  }
  // With 1 and 3 standing, standing is 0x005 and the answer 0x1FA.
  return static_cast<std::uint16_t>(~standing & 0x1FFu);
}

}  // namespace help
