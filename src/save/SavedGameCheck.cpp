/*
 * Settles, as the object is created, whether the saved game is continued, and leaves the outcome
 * in GameSettings. Config judges the file and moves a refused one aside; the level for the new
 * game is chosen here.
 */
#include "save/SavedGameCheck.h"

#include <optional>
#include <string>

#include "engine/Log.h"
#include "game/settings/GameSettings.h"
#include "puzzles/GameLevels.h"
#include "save/Config.h"

namespace {

bool isLevelKey(const std::string& level) { return findGameLevel(level) != nullptr; }

}  // namespace

void SavedGameCheck::onCreate() {
  GameSettings* settings = GameSettings::Instance.get();
  const bool continue_asked = settings != nullptr && settings->getContinuePreviousGame();

  if (!continue_asked) {
    if (const std::optional<std::string> why = Config::validateForMenu()) Config::moveDataFileAside(*why);
    return;
  }

  // settings cannot be null from here on, since continue_asked is true only when it exists.
  const std::optional<std::string> why = Config::validateDataFile();
  if (!why) {
    settings->setGameMode(Config::readBoardLevel());
    return;
  }
  // Read before the file goes aside: a damaged file may still name the level the player chose.
  std::string level = Config::readBoardLevel();
  if (!isLevelKey(level)) level = settings->hasGameMode() ? settings->getGameMode() : std::string(kGameLevels[0].key);
  engine::Log::info("Saved game not continued (" + *why + "): a new " + level + " game starts instead");
  // Comes after readBoardLevel, which needs the file still in its place.
  Config::moveDataFileAside(*why);
  settings->setGameMode(level);
  settings->setContinuePreviousGame(false);
}
