#include "scenes/GameScenes.h"

#include "engine/Engine.h"
#include "scenes/GameScreen.h"
#include "scenes/MainMenuScreen.h"
#include "scenes/SceneKit.h"

void registerGameScenes(engine::Engine& engine) {
  engine.setScreenDesigns(scenes::screenDesigns());
  engine.registerScene("MainMenu", scenes::buildMainMenu);
  engine.registerScene("GameScene", scenes::buildGameScene);
}
