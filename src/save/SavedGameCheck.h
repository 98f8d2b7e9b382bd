// SavedGameCheck: makes sure no screen ever builds on a saved-game file that does not hold a game
// this game could have written. Put one in each scene, right after the GameSettings object, so
// that it settles the matter in its create step, before the clock (created next), the lives and
// the board (started later) read the file.
//
// - A continue is asked (the settings' continue flag is set) but the file has vanished or does
//   not read as a saved game: a new game of the level starts instead. The reason is logged, the
//   file is moved aside as "<name>.bad", the level is the one the file names ("Easy" when it
//   names none of the four), and the continue flag is cleared, so that clock, lives, cells and
//   board all start afresh.
// - A continue is asked and the file is sound: the level is set from the file, so that the
//   restored board, its label and its next save all name the level of its puzzle.
// - No continue asked (the main menu, a new game): a file that does not read as a saved game is
//   moved aside with the reason logged, so the continue control finds no saved game and no later
//   save silently overwrites what the player had.
//
// The game screen's bank is filled only at its start, after this; until then the check holds
// the file against the built-in puzzle tables.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

class Lives;

class SavedGameCheck : public engine::Component {
 public:
  // The game screen's lives: the saved count of wrong entries may not exceed their icons. Unset
  // (the main menu has none) it is the game screen's three.
  engine::Ref<Lives> lives;

 protected:
  void onCreate() override;

 private:
  int livesCount() const;
};
