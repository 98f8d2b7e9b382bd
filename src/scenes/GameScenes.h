// The game's two screens, registered with an engine under the names the game loads them by.
#pragma once

namespace engine {
class Engine;
}

// Registers "MainMenu", "GameScene" and "PuzzleEntry", says which starts (the menu) and what
// each needs of a front end: the game screen wants the hint finder at hand ("hints"), the
// entry board takes a text asked for as a puzzle ("puzzle-text") rather than a backup.
void registerGameScenes(engine::Engine& engine);
