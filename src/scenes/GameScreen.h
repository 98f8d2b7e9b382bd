// "GameScene": the board, the number pad and tools, lives and clock, and the pause, game-over
// and win panels.
#pragma once

namespace scenes {
void buildGameScene();
// The game screen as its start leaves it before a puzzle is dealt (the scene's objects and the
// board's cells), built into the current engine, which must be asleep (Engine::buildAsleep runs
// it): nothing is dealt, read, saved or subscribed.
void buildGameSceneAsleep();
}  // namespace scenes
