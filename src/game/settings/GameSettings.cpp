/*
 * Keeps the chosen level and a few flags between scenes, and turns a level's text key into its
 * mode number and back through kGameLevels. A key's place in the table plus one is its mode, so
 * both directions rest on the table's order. onCreate settles which object is in force; onStart
 * then resets the level and the continue flag.
 */
#include "game/settings/GameSettings.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "puzzles/GameLevels.h"

engine::Ref<GameSettings> GameSettings::Instance;

void GameSettings::onCreate() {
  // These two touch the new object only, so a duplicate never changes the settings in force.
  numberButtonActiveStates.fill(false);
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
  numberButtonActiveStates.fill(true);
}

// The modes after NOTE_SET are the levels in table order.
static_assert(GameSettings::EASY == 1 && GameSettings::VERY_HARD == static_cast<int>(kGameLevels.size()));

void GameSettings::setGameMode(const std::string& mode) {
  const GameLevel* level = findGameLevel(mode);
  // The third entry lies 2 past data(), so its mode is 3, HARD; an unknown key gives a null level.
  setGameMode(level ? static_cast<EGameMode>(level - kGameLevels.data() + 1) : NOTE_SET);
}

std::string GameSettings::getGameMode() {
  // The range test keeps the index within 0 to 3; NOTE_SET would index -1.
  if (_GameMode >= EASY && _GameMode <= VERY_HARD) return std::string(kGameLevels[_GameMode - 1].key);
  engine::Log::error("ERROR: Game Level is not set !");
  return " ";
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
