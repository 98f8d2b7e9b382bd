// StatsRecorder: keeps the player's statistics (see save/Stats.h) in step with the game screen.
// When the screen starts it counts the game as played if its puzzle was just drawn (a continued
// game is the same game); a game over ends the level's streak; the first completion of the board
// counts the win with the clock's time and tells the win panel how it stands against the best:
// "New best" when an earlier best was beaten, else the best time (a first win's own). A board
// finished after the game reached game over (save/PlayRecord.h, continues included) is no win:
// no time is kept, the streak stays broken, and the panel says it was solved after game over.
// The panel also shows the mistakes made (those that "Keep playing" gave back included) and the
// hints used.
//
// The start of a game is written with the first of the game's own writes: its end, the screen
// left, or the app sent to the background (the moments the saved game is written too), so that
// a game drawn costs no write of its own and a store that keeps nothing is found out when the
// game is saved, as before.
//
// It sits on an object that stays enabled for the whole game, like the win panel's listener.
#pragma once

#include <string>

#include "engine/Accessible.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"

namespace stats {
struct Stats;
}

class StatsRecorder : public engine::Component {
 public:
  // The win panel's labels for the time against the best, the mistakes and the hints; each may
  // be unset.
  engine::Ref<engine::Text> bestText;
  engine::Ref<engine::Text> mistakesText;
  engine::Ref<engine::Text> hintsText;
  // The win panel as a screen reader names it: "You won", or what the board really was when it
  // was solved after the game was over. May be unset.
  engine::Ref<engine::Accessible> winDialog;

 protected:
  void onEnable() override;
  void onStart() override;
  void onDisable() override;
  void onApplicationPause(bool paused) override;

 private:
  void onGameOver();
  void onBoardCompleted();
  // The game's start, once: counted into `s`, or written on its own.
  void applyStart(stats::Stats& s);
  void writeStart();

  enum class Start { NONE, DRAWN, CONTINUED };
  Start start_ = Start::NONE;
  std::string level_;

  bool won_ = false;  // a full board is announced at every check; only the first counts
};
