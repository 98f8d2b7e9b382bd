/*
 * Shows or hides each cell's mark by comparing every wrong number with the cells of its row,
 * column and box. onUpdate reruns refresh only when the board's change count differs from the one
 * kept after the last pass, and secondsToNextUpdate applies the same test.
 */
#include "board/ClashMarks.h"

#include <array>
#include <vector>

#include "board/GridSquare.h"
#include "board/LineIndicator.h"
#include "engine/Object.h"

namespace {

// The board's cells by square index; a child without a GridSquare (or with no index yet) is
// none of them.
std::array<GridSquare*, 81> cellsOf(const engine::Object& board) {
  std::array<GridSquare*, 81> cells{};
  for (size_t i = 0; i < board.childCount(); ++i) {
    engine::Object* child = board.child(i);
    GridSquare* cell = child ? child->get<GridSquare>() : nullptr;
    if (cell == nullptr) continue;
    const int index = cell->getSquareIndex();
    if (index >= 0 && index < 81) cells[static_cast<size_t>(index)] = cell;
  }
  return cells;
}

}  // namespace

void ClashMarks::refresh() {
  const std::array<GridSquare*, 81> cells = cellsOf(gameObject());
  // Starts all false, so without a LineIndicator every mark is hidden.
  std::array<bool, 81> marked{};
  if (LineIndicator::instance) {
    const LineIndicator& lines = *LineIndicator::instance;
    for (int w = 0; w < 81; ++w) {
      const GridSquare* wrong = cells[static_cast<size_t>(w)];
      if (wrong == nullptr || !wrong->hasError() || wrong->getNumber() == 0) continue;
      for (const std::vector<int>& group : {lines.getHorizontalLine(w), lines.getVerticalLine(w), lines.getSquare(w)}) {
        for (int other : group) {
          const GridSquare* cell = cells[static_cast<size_t>(other)];
          // The wrong cell belongs to its own groups and is skipped: a wrong 5 beside a given 5
          // marks only the given. A cell met in two groups is simply marked twice.
          if (other != w && cell != nullptr && cell->getNumber() == wrong->getNumber()) {
            marked[static_cast<size_t>(other)] = true;
          }
        }
      }
    }
  }
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i] == nullptr) continue;
    engine::Object* mark = cells[i]->gameObject().findChild(mark_name);
    if (mark != nullptr && mark->activeSelf() != marked[i]) mark->setActive(marked[i]);
  }
  // The marks just shown or hidden are no change of the numbers.
  seen_changes_ = gameObject().changesBelow();
  seen_any_ = true;
}

void ClashMarks::onUpdate() {
  if (seen_any_ && gameObject().changesBelow() == seen_changes_) return;
  refresh();
}

// Must keep the same condition as onUpdate, or a due refresh could be put off.
double ClashMarks::secondsToNextUpdate() const {
  return seen_any_ && gameObject().changesBelow() == seen_changes_ ? engine::kNever : 0.0;
}
