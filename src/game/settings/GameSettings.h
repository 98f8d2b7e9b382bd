// GameSettings: the player's choices carried from the main menu into the game scene and back —
// the level, whether the next board is the saved game, the pause flag and the exit-after-win flag.
//
// One object for the whole run: the first one created survives every scene load and is reached
// through Instance; a later copy (a scene that holds one is loaded again) removes itself at once
// and never changes the settings in force.
#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

class GameSettings : public engine::Component {
 public:
  enum EGameMode { NOTE_SET = 0, EASY = 1, MEDIUM = 2, HARD = 3, VERY_HARD = 4 };

  // One flag per number key 1–9; set all true whenever a level is set. Nothing else reads it.
  std::array<bool, 9> numberButtonActiveStates{};
  static engine::Ref<GameSettings> Instance;

  void setGameMode(EGameMode mode);
  // A key of kGameLevels, exactly; anything else means no level (NOTE_SET).
  void setGameMode(const std::string& mode);
  // The level key; with no level set, logs an error and answers " " (which no bank level has).
  std::string getGameMode();
  // Whether a level is set, without the error getGameMode logs when none is.
  bool hasGameMode() const { return _GameMode != NOTE_SET; }

  void setContinuePreviousGame(bool continue_game);
  bool getContinuePreviousGame() const;
  void setPause(bool paused);
  bool getPaused() const;
  // Also clears the continue flag, whatever `set` is.
  void setExitAfterWon(bool set);
  bool getExitAfterWon() const;

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  EGameMode _GameMode = NOTE_SET;
  bool _Continue_previous_game = false;
  bool _Paused = false;
  bool _ExitAfterWin = false;
};
