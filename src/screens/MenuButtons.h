// MenuButtons: the actions the menu and in-game controls are bound to (load a scene, start a game
// at a level, continue the saved game, show and hide panels, pause, leave after a win), and the
// device back key, which closes the panel last shown or, from the main panel, quits.
//
// Every action clicks first (continueAfterGameOver remembers its panel, then clicks).
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"

class MenuButtons : public engine::Component {
 public:
  void LoadScene(const std::string& name);
  void LoadEasyGame(const std::string& name);
  void LoadMediumGame(const std::string& name);
  void LoadHardGame(const std::string& name);
  void LoadVeryHardGame(const std::string& name);
  // Today's puzzle (puzzles/Today.h), made from the date alone; its level follows the week. Loads
  // nothing, with a log line, where no puzzle maker or no date is at hand; a puzzle maker on its
  // way is waited for, frame by frame.
  void LoadDailyGame(const std::string& name);
  // Shows the panel and makes it the one the back key closes.
  void activateObject(engine::Object* object);
  void activateObject(const engine::Ref<engine::Object>& object) { activateObject(object.get()); }
  // Hides the panel; the back key still remembers it.
  void deActivateObject(engine::Object* object);
  void deActivateObject(const engine::Ref<engine::Object>& object) { deActivateObject(object.get()); }
  void continuePreviousGame(bool continue_game);
  void setPause(bool paused);
  void continueAfterGameOver(engine::Object* object);
  void continueAfterGameOver(const engine::Ref<engine::Object>& object) { continueAfterGameOver(object.get()); }
  // Marks the next leave of the game screen as a leave after a win; loads nothing itself.
  void exitAfterWon();

  engine::Ref<engine::Object> mainMenu;

 protected:
  void onUpdate() override;
  double secondsToNextUpdate() const override;

 private:
  engine::Ref<engine::Object> currentActiveObj;
  engine::Ref<engine::Object> holdContinueObj;
  void dealDaily();
  // The scene the daily puzzle is to load in, while its puzzle maker is on its way.
  std::string daily_scene_;
  [[maybe_unused]] bool quit = false;
  [[maybe_unused]] bool showAd = false;
};
