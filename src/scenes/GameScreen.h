// "GameScene": the board, the number pad and tools, lives and clock, and the pause, game-over
// and win panels.
#pragma once

namespace scenes {
void buildGameScene();
}
