// Announcer: tells a player who does not see the screen what the game screen just did, as
// polite announcements (engine::Announce): a wrong number with the lives left (and the game over
// it may bring), a note that was not written because its number stands in the row, column or box,
// a row, column or box completed, and the win.
//
// It hears a number key twice: once before the cells (it listens from its enable on, and the board
// makes the cells when it starts) to see the selected cell as it was, and once after them (it
// listens again from its own start on) to see what the key did. Put it after the lives in the
// scene, so that it hears a wrong number once they have counted it; on the board's own object,
// after the board, it is both.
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
  void onStart() override;
  void onDisable() override;

 private:
  void subscribe();
  void unsubscribe();
  void onWrongNumber();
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
  bool started_ = false;
  bool subscribed_ = false;
  bool afterSubscribed_ = false;
  bool notes_ = false;
  bool won_ = false;
};

}  // namespace a11y
