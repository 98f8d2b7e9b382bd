/*
 * Fills the statistics labels from one snapshot loaded at each refresh, and runs the question that
 * guards a reset. Opening the panel and confirming a reset both go through refresh, so the figures
 * come from the store and not from copies kept here.
 */
#include "screens/StatsPanel.h"

#include "puzzles/Today.h"
#include "save/PlayerSettings.h"
#include "save/Stats.h"
#include "screens/AudioManager.h"

namespace {

void click() {
  if (AudioManager::Instance) AudioManager::Instance->PlayButtonClick();
}

void show(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->setText(text);
}

// A negative time stands for none and becomes a single space; 0 is still formatted as a time.
std::string timeOrBlank(int64_t ms) { return ms < 0 ? " " : stats::timeText(ms); }

}  // namespace

void StatsPanel::onEnable() {
  // A question left open when the panel was closed (by the back key) is not asked again.
  if (engine::Object* question = resetQuestion.get()) question->setActive(false);
  refresh();
}

void StatsPanel::refresh() {
  const stats::Stats s = stats::load();
  // The figures of the mode in force: no-limit games are counted apart.
  const bool no_limit = PlayerSettings::noLimit();
  show(mode, no_limit ? "No limit games" : " ");
  for (const Row& row : rows) {
    const stats::LevelStats l = s.of(stats::modeKey(row.level, no_limit));
    show(row.played, std::to_string(l.played));
    show(row.won, std::to_string(l.won));
    show(row.best, timeOrBlank(l.best_ms));
    show(row.average, timeOrBlank(l.averageMs()));
    show(row.streak, std::to_string(l.streak));
  }
  // Only a count of exactly 1 takes "day"; 0 and 2 both read "days". The streak is reckoned as of
  // today's date.
  const size_t days = s.daily_solved.size();
  show(daily, "Daily: " + std::to_string(days) + (days == 1 ? " day" : " days") + ", streak " +
                  std::to_string(stats::dailyStreak(s, today::date())));
  const stats::LevelStats own = s.of(stats::modeKey(stats::kEnteredHeading, no_limit));
  show(entered, "Your puzzles: " + std::to_string(own.won) + " won of " + std::to_string(own.played));
}

void StatsPanel::askReset() {
  click();
  if (engine::Object* question = resetQuestion.get()) question->setActive(true);
}

void StatsPanel::cancelReset() {
  click();
  if (engine::Object* question = resetQuestion.get()) question->setActive(false);
}

void StatsPanel::confirmReset() {
  click();
  // Replaces the whole store, the daily days and both modes included, not just the figures on
  // show.
  stats::save(stats::Stats{});
  if (engine::Object* question = resetQuestion.get()) question->setActive(false);
  refresh();
}
