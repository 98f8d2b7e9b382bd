// Announcer: tells a player who does not see the screen what the game screen just did, as
// polite announcements (engine::Announce): a wrong number with the lives left (and the game over
// it may bring), a note that was not written because its number stands in the row, column or box,
// a row, column or box completed, and the win.
//
// It hears a number key before the cells take it, to see the selected cell as it was, and after
// (board/CellHooks.h), to see what the key did; a wrong number is told then too, once the lives
// have counted it, wherever the scene puts them.
//
// What the scene sets: `board`, the object whose children are the cells.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Accessible.h"
#include "engine/Ref.h"

class GridSquare;

namespace a11y {

class Announcer : public engine::AccessPart {
 public:
  engine::Ref<engine::Object> board;

  // The words for a completed group: "Row 3 complete.", "Row 3, column 5 and box 2 complete."
  static std::string groupsText(const std::vector<std::string>& groups);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void onWrongNumber();
  void sayWrongNumber();
  void beforeNumberKey(int number);
  void afterNumberKey(int number);
  void onNotesActive(bool active);
  void onBoardCompleted();
  void sayCompletedGroups(int square_index);

  using Cells = std::array<GridSquare*, 81>;
  Cells cells() const;  // by square index
  GridSquare* selectedCell() const;
  // The groups of a cell (row, column, box: "row", "column", "box") in which `number` stands in
  // some other cell.
  std::vector<std::string> groupsHolding(int square_index, int number) const;

  // The selected cell as a number key found it.
  struct Before {
    int index = -1;
    int number = 0;
    bool wrong = false;
    std::string note;  // the key's note slot
  };
  Before before_;
  bool wrong_number_ = false;  // the cells' turn at this key brought a wrong number
  bool notes_ = false;
  bool won_ = false;
};

}  // namespace a11y
