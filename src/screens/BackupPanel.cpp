/*
 * Makes a backup of the player's progress to share, and takes one back in steps. Restore sets
 * asked_ and requests a text; onTextReceived parses it, parks the result in pending_ and shows the
 * question; confirmRestore then writes it or cancelRestore drops it. Both answers clear pending_,
 * so one received text is applied once at most.
 */
#include "screens/BackupPanel.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "save/PlayerSettings.h"
#include "screens/AudioManager.h"

namespace {

void click() {
  if (AudioManager::Instance) AudioManager::Instance->PlayButtonClick();
}

std::string gamesText(int n) { return std::to_string(n) + (n == 1 ? " game played" : " games played"); }

std::string summaryText(const backup::Summary& s) {
  std::string out = gamesText(s.games_played) + "; ";
  out += s.has_saved_game ? "saved game: " + s.saved_level + ", " + s.saved_time : "no saved game";
  return out;
}

}  // namespace

void BackupPanel::onEnable() {
  // A question left open when the panel was closed is not asked again.
  if (engine::Object* q = question.get()) q->setActive(false);
  // Drops the parsed backup too, so a later confirm finds nothing to write; clearing asked_ makes
  // the panel ignore a text still coming for an earlier request.
  pending_.reset();
  asked_ = false;
  say(" ");
}

void BackupPanel::say(const std::string& words) {
  if (engine::Text* m = message.get()) m->setText(words);
}

void BackupPanel::Backup() {
  click();
  const backup::Backup b = backup::gather();
  engine::Share::offerFile(kFileName, backup::toText(b));
  say("Backup made: " + summaryText(backup::summarize(b)) + ".");
}

void BackupPanel::Restore() {
  click();
  asked_ = true;
  say("Choose a backup file, or paste its text.");
  engine::Share::askForText();
}

void BackupPanel::onTextReceived(const std::string& text) {
  if (!asked_) return;
  // Cleared before parsing, so one Restore takes one text; after a refusal the player has to press
  // Restore again.
  asked_ = false;
  std::string why;
  std::optional<backup::Backup> b = backup::parseText(text, why);
  if (!b) {
    engine::Log::info("Backup refused: " + why);
    say(why + " Nothing was changed.");
    return;
  }
  pending_ = std::move(b);
  say(" ");
  if (engine::Text* t = questionText.get()) {
    t->setText("Replace the progress on this phone with this backup?\n" + summaryText(backup::summarize(*pending_)) +
               ".");
  }
  if (engine::Object* q = question.get()) q->setActive(true);
}

void BackupPanel::confirmRestore() {
  click();
  if (engine::Object* q = question.get()) q->setActive(false);
  if (!pending_) return;
  std::string why;
  const bool done = backup::restore(*pending_, why);
  pending_.reset();
  if (!done) {
    engine::Log::info("Backup not restored: " + why);
    say(why);
    return;
  }
  engine::Log::info("Progress restored from a backup");
  // Done before the menu loads, so that it does not start on settings read before the restore.
  if (PlayerSettings::Instance) PlayerSettings::Instance->reload();
  // The menu afresh, on the restored files: its continue control, its panels.
  engine::Scenes::load("MainMenu");
}

void BackupPanel::cancelRestore() {
  click();
  pending_.reset();
  if (engine::Object* q = question.get()) q->setActive(false);
  say("Nothing was changed.");
}
