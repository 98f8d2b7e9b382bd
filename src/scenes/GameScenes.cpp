#include "scenes/GameScenes.h"

#include "engine/Engine.h"
#include "scenes/GameSceneScene.h"
#include "scenes/MainMenuScene.h"

void registerGameScenes(engine::Engine& engine) {
  engine.registerScene("MainMenu", scenes::buildMainMenu);
  engine.registerScene("GameScene", scenes::buildGameScene);
}
