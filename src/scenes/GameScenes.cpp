#include "scenes/GameScenes.h"

#include "engine/Engine.h"
#include "game/events/GameEvents.h"
#include "scenes/EntryScreen.h"
#include "scenes/GameScreen.h"
#include "scenes/MainMenuScreen.h"
#include "scenes/SceneKit.h"

void registerGameScenes(engine::Engine& engine) {
  engine.setScreenDesigns(scenes::screenDesigns());
  engine.registerScene("MainMenu", scenes::buildMainMenu);
  engine.registerScene("GameScene", scenes::buildGameScene, {"hints"});
  engine.registerScene("PuzzleEntry", scenes::buildPuzzleEntry, {"puzzle-text"});
  engine.setFirstScene("MainMenu");
  // Between frames no handler is running, so no raise can still be walking a replaced list.
  engine.addQuietWork(&GameEvents::reclaimReplacedLists);
}
