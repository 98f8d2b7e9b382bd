// StatsPanel: the main menu's statistics panel. Each time it is shown it reads the statistics
// (save/Stats.h) into its labels: per level the games played and won, the best and the average
// winning time (blank before a win) and the current streak, of the games of the mistakes setting
// in force (no-limit games are counted apart); beneath, the daily puzzles and the player's own. Resetting asks first:
// askReset shows the question, confirmReset starts the statistics afresh, cancelReset keeps them.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class StatsPanel : public engine::Component {
 public:
  struct Row {
    std::string level;  // the level key
    engine::Ref<engine::Text> played, won, best, average, streak;
  };
  std::vector<Row> rows;
  engine::Ref<engine::Object> resetQuestion;  // hidden until askReset
  // Under the title: which games the figures count (blank for three-lives games); may be unset.
  engine::Ref<engine::Text> mode;
  // Beneath the table: the daily puzzles (days solved and the streak of days in a row) and the
  // puzzles of the player's own (won of played); either may be unset.
  engine::Ref<engine::Text> daily;
  engine::Ref<engine::Text> entered;

  void refresh();
  void askReset();
  void cancelReset();
  void confirmReset();

 protected:
  void onEnable() override;
};
