// SavedGameCheck: no screen ever builds on a saved-game file that would harm the game. Put one in
// each scene, right after the GameSettings object, so that it settles the matter in its create
// step, before the clock (created next), the lives and the board (started later) read the file.
//
// A file is checked when it is used, for what that use reads:
// - A continue is asked (the settings' continue flag is set): the whole file. If it would harm
//   the game (Config::validateDataFile) or has vanished, a new game starts instead: the reason is
//   logged, a harmful file is moved aside and kept, the level is the one the file names, else
//   the one the continue control showed (the settings' level), else "Easy", and the continue
//   flag is cleared, so that clock, lives, cells and board all start afresh. A sound file sets
//   the level, so that the restored board, its label and its next save name its puzzle's level.
// - No continue asked (the main menu, a new game): the same whole-file check, so that the
//   continue control offers exactly the files a continue would give; a file it refuses (a won
//   game among them) is moved aside and kept, with a log line, and the control finds no game.
//
// The game screen's bank is filled only at its start, after this; until then the check holds
// the file against the built-in puzzle tables.
#pragma once

#include "engine/Component.h"

class SavedGameCheck : public engine::Component {
 protected:
  void onCreate() override;
};
