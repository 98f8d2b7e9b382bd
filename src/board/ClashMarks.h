// ClashMarks: which cells a wrong number repeats. A wrong entry that stands beside the same
// number in its row, column or box shows the player why it is wrong: each such cell (given or
// entered, wrong or right) shows its mark, a child object of the cell whose name is `mark_name`,
// and hides it again once no wrong number repeats it. The wrong cells themselves have their own
// look (GridSquare); the mark is shown on the cells they clash with, and on a wrong cell only
// when another wrong number repeats it.
//
// It sits on the board's object and looks at the board's cells (its direct children that carry
// a GridSquare) after anything under the board changed: entries, the eraser, Undo, hints and a
// restored game all reach it the same way, on the frame after the change. Needs a LineIndicator.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

class ClashMarks : public engine::Component {
 public:
  std::string mark_name = "ClashMark";

  // Works the marks out from the cells' numbers now, whatever changed.
  void refresh();

 protected:
  void onUpdate() override;
  double secondsToNextUpdate() const override;

 private:
  uint64_t seen_changes_ = 0;
  bool seen_any_ = false;
};
