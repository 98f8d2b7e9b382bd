/*
 * Ties the scene builders to an engine by name and gives a front end its calls from outside the
 * scenes: fixing the day, opening a puzzle text, building the game screen ahead and listing the
 * built-in puzzles. Most of them only pass the work on to the scene, date and link code.
 */
#include "scenes/GameScenes.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "game/events/GameEvents.h"
#include "puzzles/GameLevels.h"
#include "puzzles/PuzzleText.h"
#include "puzzles/Today.h"
#include "scenes/EntryScreen.h"
#include "scenes/GameScreen.h"
#include "scenes/MainMenuScreen.h"
#include "scenes/SceneKit.h"
#include "screens/PuzzleLink.h"

void registerGameScenes(engine::Engine& engine) {
  engine.setScreenDesigns(scenes::screenDesigns());
  engine.registerScene("MainMenu", scenes::buildMainMenu);
  engine.registerScene("GameScene", scenes::buildGameScene, {"hints"});
  engine.registerScene("PuzzleEntry", scenes::buildPuzzleEntry, {"puzzle-text"});
  engine.setFirstScene("MainMenu");
  // Between frames no handler is running, so no raise can still be walking a replaced list.
  engine.addQuietWork(&GameEvents::reclaimReplacedLists);
}

// Throws a logic error unless the current engine is asleep, so call it only from within
// Engine::buildAsleep.
void buildScreenAhead() { scenes::buildGameSceneAsleep(); }

bool fixGameDate(const std::string& date) {
  // Checked before fixDate, so a rejected text leaves the date as it was.
  if (!today::dayNumber(date)) return false;
  today::fixDate(date);
  return true;
}

void openPuzzleLink(std::string text) { puzzle_link::open(std::move(text)); }

std::string puzzleBankText() {
  std::string out;
  for (const GameLevel& level : kGameLevels) {
    const auto puzzles = level.puzzles();
    // Positions start again from 0 in each level, so a line is found by level key and position
    // together.
    for (size_t i = 0; i < puzzles.size(); ++i) {
      out += std::string(level.key) + " " + std::to_string(i) + " " + puzzleText(*puzzles[i].unsolved_data) + " " +
             puzzleText(*puzzles[i].solved_data) + "\n";
    }
  }
  return out;
}
