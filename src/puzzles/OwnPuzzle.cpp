/*
 * Keeps two separate optional puzzles in function-local statics: one handed over once to the next
 * game, one describing the board in play.
 */
#include "puzzles/OwnPuzzle.h"

#include <utility>

namespace next_puzzle {
namespace {
std::optional<OwnPuzzle>& slot() {
  static std::optional<OwnPuzzle> next;
  return next;
}
}  // namespace

void set(OwnPuzzle puzzle) { slot() = std::move(puzzle); }

std::optional<OwnPuzzle> take() {
  std::optional<OwnPuzzle> taken = std::move(slot());
  // A moved-from optional still counts as holding a value, so without this reset a second take()
  // would return an emptied puzzle.
  slot().reset();
  return taken;
}

void clear() { slot().reset(); }

const OwnPuzzle* peek() { return slot() ? &*slot() : nullptr; }

}  // namespace next_puzzle

namespace puzzle_in_play {
namespace {
std::optional<OwnPuzzle>& slot() {
  static std::optional<OwnPuzzle> in_play;
  return in_play;
}
}  // namespace

void set(const std::optional<OwnPuzzle>& puzzle) { slot() = puzzle; }
const OwnPuzzle* get() { return slot() ? &*slot() : nullptr; }

}  // namespace puzzle_in_play
