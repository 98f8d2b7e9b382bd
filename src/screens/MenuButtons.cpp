/*
 * Carries out what the menu and in-game controls ask for: it records levels and flags in
 * GameSettings, loads scenes and switches panels. A level or a next puzzle is set before the load,
 * so it is in place for the scene that opens. The daily puzzle may take several updates:
 * daily_scene_ holds the target scene's name while the maker is pending, and onUpdate retries
 * until it answers. currentActiveObj ties the panel methods to the back key.
 */
#include "screens/MenuButtons.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Throw.h"
#include "game/settings/GameSettings.h"
#include "help/PuzzleLogic.h"
#include "puzzles/OwnPuzzle.h"
#include "puzzles/Today.h"
#include "screens/AudioManager.h"

namespace {
void click() {
  if (AudioManager::Instance) AudioManager::Instance->PlayButtonClick();
}

// Turns a missing panel into an exception at the point of use instead of a null dereference.
engine::Object& need(engine::Object* object) {
  if (object == nullptr) engine::throwInvalidArgument("MenuButtons: no panel given");
  return *object;
}
}  // namespace

void MenuButtons::LoadScene(const std::string& name) {
  click();
  engine::Scenes::load(name);
}

void MenuButtons::LoadEasyGame(const std::string& name) {
  click();
  GameSettings::Instance->setGameMode(GameSettings::EASY);
  engine::Scenes::load(name);
}

void MenuButtons::LoadMediumGame(const std::string& name) {
  click();
  GameSettings::Instance->setGameMode(GameSettings::MEDIUM);
  engine::Scenes::load(name);
}

void MenuButtons::LoadHardGame(const std::string& name) {
  click();
  GameSettings::Instance->setGameMode(GameSettings::HARD);
  engine::Scenes::load(name);
}

void MenuButtons::LoadVeryHardGame(const std::string& name) {
  click();
  GameSettings::Instance->setGameMode(GameSettings::VERY_HARD);
  engine::Scenes::load(name);
}

void MenuButtons::LoadDailyGame(const std::string& name) {
  click();
  daily_scene_ = name;
  dealDaily();
}

void MenuButtons::dealDaily() {
  // The name is taken out first, so every exit except Pending leaves daily_scene_ empty and ends
  // the retries. The explicit clear matters because a moved-from string has unspecified content.
  const std::string name = std::move(daily_scene_);
  daily_scene_.clear();
  const help::PuzzleLogic* logic = help::puzzleLogic();
  const std::string date = today::date();
  if (logic == nullptr || logic->daily == nullptr || date.empty()) {
    engine::Log::info("The daily puzzle cannot be made here");
    return;
  }
  help::MadeGame made;
  switch (logic->daily(date, made)) {
    case help::LogicAnswer::Replied:
      break;
    case help::LogicAnswer::Pending:
      // The puzzle maker is on its way: the next frames ask again.
      daily_scene_ = name;
      return;
    case help::LogicAnswer::Unavailable:
      engine::Log::info("No daily puzzle for the date \"" + date + "\"");
      return;
  }
  next_puzzle::set(
      OwnPuzzle{std::string(OwnPuzzle::kDailyPrefix) + date, std::move(made.givens), std::move(made.solution)});
  GameSettings::Instance->setGameMode(made.level);
  engine::Scenes::load(name);
}

// An empty name means no puzzle is awaited and no timed update is needed; otherwise 0.1 seconds
// keeps the retries going.
double MenuButtons::secondsToNextUpdate() const { return daily_scene_.empty() ? engine::kNever : 0.1; }

void MenuButtons::activateObject(engine::Object* object) {
  click();
  need(object).setActive(true);
  // Set only after need has accepted the pointer, so a null never replaces the remembered panel.
  currentActiveObj = object;
}

void MenuButtons::deActivateObject(engine::Object* object) {
  click();
  need(object).setActive(false);
}

void MenuButtons::continuePreviousGame(bool continue_game) {
  click();
  GameSettings::Instance->setContinuePreviousGame(continue_game);
}

void MenuButtons::setPause(bool paused) {
  click();
  GameSettings::Instance->setPause(paused);
}

void MenuButtons::continueAfterGameOver(engine::Object* object) {
  holdContinueObj = object;
  click();
}

void MenuButtons::exitAfterWon() {
  click();
  GameSettings::Instance->setExitAfterWon(true);
}

void MenuButtons::onUpdate() {
  // Placed ahead of the key check, whose early return would otherwise skip the retry whenever
  // Escape is not pressed.
  if (!daily_scene_.empty()) dealDaily();
  if (!engine::Input::getKeyDown(engine::Key::Escape)) return;
  const std::string& scene = engine::Scenes::activeName();
  if (scene == "MainMenu" && (!currentActiveObj || currentActiveObj.get() == mainMenu.get())) {
    engine::Application::quit();
  } else if (scene == "MainMenu") {
    // Back from a secondary panel to the main one; the next back quits.
    deActivateObject(currentActiveObj.get());
    // Activating last leaves currentActiveObj on the main panel, which is what the quit test above
    // looks for.
    activateObject(mainMenu.get());
  } else if (scene == "PuzzleEntry") {
    LoadScene("MainMenu");
  } else if (scene == "GameScene" && currentActiveObj) {
    // The panel last shown may already be closed; the back key clears the pause all the same.
    setPause(false);
    deActivateObject(currentActiveObj.get());
  }
}
