#include "save/SavedGameCheck.h"

#include <optional>
#include <string>

#include "engine/Log.h"
#include "game/settings/GameSettings.h"
#include "rules/Lives.h"
#include "save/Config.h"

namespace {

// The game screen's lives when no Lives is at hand (the main menu).
constexpr int kGameScreenLives = 3;

bool isLevelKey(const std::string& level) {
  return level == "Easy" || level == "Medium" || level == "Hard" || level == "VeryHard";
}

}  // namespace

int SavedGameCheck::livesCount() const {
  const Lives* counter = lives.get();
  return counter != nullptr ? static_cast<int>(counter->error_images.size()) : kGameScreenLives;
}

void SavedGameCheck::onCreate() {
  GameSettings* settings = GameSettings::Instance.get();
  const bool continue_asked = settings != nullptr && settings->getContinuePreviousGame();

  if (!continue_asked) {
    // Nothing to check, and nothing worth logging, when there is no file at all.
    if (!Config::gameDataFileExist()) return;
    if (const std::optional<std::string> why = Config::validateDataFile(livesCount())) Config::moveDataFileAside(*why);
    return;
  }

  const std::optional<std::string> why = Config::validateDataFile(livesCount());
  if (!why) {
    settings->setGameMode(Config::readBoardLevel());
    return;
  }
  // Read before the file goes aside: a damaged file may still name the level the player chose.
  std::string level = Config::readBoardLevel();
  if (!isLevelKey(level)) level = "Easy";
  engine::Log::info("Saved game not continued (" + *why + "): a new " + level + " game starts instead");
  Config::moveDataFileAside(*why);
  settings->setGameMode(level);
  settings->setContinuePreviousGame(false);
}
