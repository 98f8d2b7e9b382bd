// StatsRecorder: keeps the player's statistics (see save/Stats.h) in step with the game screen.
// When the screen starts it counts the game as played if its puzzle was just drawn (a continued
// game is the same game); a game over ends the level's streak; the first completion of the board
// counts the win with the clock's time and tells the win panel how it stands against the best:
// "New best", or the best time.
//
// It sits on an object that stays enabled for the whole game, like the win panel's listener.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class StatsRecorder : public engine::Component {
 public:
  // The win panel's label for the time against the best; may be unset.
  engine::Ref<engine::Text> bestText;

 protected:
  void onEnable() override;
  void onStart() override;
  void onDisable() override;

 private:
  void onGameOver();
  void onBoardCompleted();

  bool won_ = false;  // a full board is announced at every check; only the first counts
};
