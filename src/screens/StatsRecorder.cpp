#include "screens/StatsRecorder.h"

#include <cmath>
#include <string>

#include "game/events/GameEvents.h"
#include "game/settings/GameSettings.h"
#include "puzzles/GameLevels.h"
#include "puzzles/OwnPuzzle.h"
#include "rules/Clock.h"
#include "rules/Lives.h"
#include "save/PlayRecord.h"
#include "save/PlayerSettings.h"
#include "save/Stats.h"

namespace {

// The statistics key of the game on the screen (its level, or its level's no-limit key); false
// when no level of the game is set (no game to count).
bool currentLevel(std::string& key) {
  if (!GameSettings::Instance) return false;
  const std::string level = GameSettings::Instance->getGameMode();
  // A puzzle the player typed in or opened from a link counts under a heading of its own, not as
  // a game the level dealt.
  const OwnPuzzle* own = puzzle_in_play::get();
  const bool entered = own != nullptr && own->kind == OwnPuzzle::kEntered;
  key = stats::modeKey(entered ? std::string(stats::kEnteredHeading) : level, PlayerSettings::noLimit());
  return findGameLevel(level) != nullptr;
}

void setLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->setText(text);
}

}  // namespace

void StatsRecorder::onEnable() {
  GameEvents::OnGameOver.subscribe(GameEvents::GameOver::bind<&StatsRecorder::onGameOver>(this));
  GameEvents::OnBoardCompleted.subscribe(GameEvents::BoardCompleted::bind<&StatsRecorder::onBoardCompleted>(this));
}

void StatsRecorder::onDisable() {
  GameEvents::OnGameOver.unsubscribe(GameEvents::GameOver::bind<&StatsRecorder::onGameOver>(this));
  GameEvents::OnBoardCompleted.unsubscribe(GameEvents::BoardCompleted::bind<&StatsRecorder::onBoardCompleted>(this));
  writeStart();
}

void StatsRecorder::onStart() {
  if (!currentLevel(level_)) return;
  // By now the saved-game check has turned a continue on a lost file into a new game, so the
  // flag tells truly whether the board draws a puzzle or restores one.
  start_ = GameSettings::Instance->getContinuePreviousGame() ? Start::CONTINUED : Start::DRAWN;
}

void StatsRecorder::onApplicationPause(bool paused) {
  if (paused) writeStart();
}

void StatsRecorder::writeStart() {
  if (start_ == Start::NONE) return;
  stats::Stats s = stats::load();
  applyStart(s);
  stats::save(s);
}

void StatsRecorder::applyStart(stats::Stats& s) {
  if (start_ == Start::DRAWN) stats::gameDrawn(s, level_);
  if (start_ == Start::CONTINUED) stats::gameContinued(s, level_);
  start_ = Start::NONE;
}

void StatsRecorder::onGameOver() {
  std::string level;
  if (!currentLevel(level)) return;
  stats::Stats s = stats::load();
  applyStart(s);
  stats::gameLost(s, level);
  stats::save(s);
}

void StatsRecorder::onBoardCompleted() {
  if (won_) return;
  won_ = true;
  std::string level;
  if (!currentLevel(level)) return;
  int64_t ms = 0;
  if (const Clock* clock = Clock::instance.get()) ms = std::llround(static_cast<double>(clock->delta_time) * 1000.0);
  const play_record::Record& record = play_record::current();
  stats::Stats s = stats::load();
  applyStart(s);
  std::string against_best;
  if (record.over) {
    stats::gameSolvedAfterGameOver(s, level);
    against_best = "Solved after game over";
  } else {
    const stats::WinResult result = stats::gameWon(s, level, ms);
    if (const OwnPuzzle* own = puzzle_in_play::get()) {
      if (const std::string day = own->dailyDate(); !day.empty()) stats::dailySolved(s, day);
    }
    against_best = result.new_best ? "New best" : "Best " + stats::timeText(result.best_ms);
  }
  stats::save(s);
  const int mistakes = record.mistakes_given_back + (Lives::instance ? Lives::instance->getErrorNumbers() : 0);
  setLabel(bestText, against_best);
  if (engine::Accessible* dialog = winDialog.get()) dialog->setName(record.over ? "Solved after game over" : "You won");
  setLabel(mistakesText, "Mistakes: " + std::to_string(mistakes));
  setLabel(hintsText, "Hints: " + std::to_string(record.hints));
}
