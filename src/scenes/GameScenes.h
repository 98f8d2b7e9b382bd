// The game's two screens, registered with an engine under the names the game loads them by.
#pragma once

namespace engine {
class Engine;
}

// Registers "MainMenu" and "GameScene".
void registerGameScenes(engine::Engine& engine);
