#include "game/settings/GameSettings.h"

#include "engine/Log.h"
#include "engine/Object.h"

engine::Ref<GameSettings> GameSettings::Instance;

void GameSettings::onCreate() {
  // These two touch the new object only, so a duplicate never changes the settings in force.
  numberButtonActiveStates.assign(9, false);
  _Paused = false;
  if (Instance) {
    engine::Object::remove(*this);
    return;
  }
  gameObject().keepAcrossSceneLoads();
  Instance = this;
}

void GameSettings::onStart() {
  _GameMode = NOTE_SET;
  _Continue_previous_game = false;
}

void GameSettings::setGameMode(EGameMode mode) {
  _GameMode = mode;
  for (size_t i = 0; i < numberButtonActiveStates.size(); ++i) numberButtonActiveStates[i] = true;
}

void GameSettings::setGameMode(const std::string& mode) {
  EGameMode level = NOTE_SET;
  if (mode == "Easy") {
    level = EASY;
  } else if (mode == "Medium") {
    level = MEDIUM;
  } else if (mode == "Hard") {
    level = HARD;
  } else if (mode == "VeryHard") {
    level = VERY_HARD;
  }
  setGameMode(level);
}

std::string GameSettings::getGameMode() {
  switch (_GameMode) {
    case EASY:
      return "Easy";
    case MEDIUM:
      return "Medium";
    case HARD:
      return "Hard";
    case VERY_HARD:
      return "VeryHard";
    default:
      engine::Log::error("ERROR: Game Level is not set !");
      return " ";
  }
}

void GameSettings::setContinuePreviousGame(bool continue_game) { _Continue_previous_game = continue_game; }
bool GameSettings::getContinuePreviousGame() const { return _Continue_previous_game; }
void GameSettings::setPause(bool paused) { _Paused = paused; }
bool GameSettings::getPaused() const { return _Paused; }
void GameSettings::setExitAfterWon(bool set) {
  _ExitAfterWin = set;
  _Continue_previous_game = false;
}
bool GameSettings::getExitAfterWon() const { return _ExitAfterWin; }
