// Where the game screen's parts stand on a portrait, a landscape and a wide screen: the one table
// of them. The parts it places are built with no place or size of their own (GameScreen.cpp), so
// every screen reads this table, the runner's reference screen (portrait, 1080 x 1920) included.
#pragma once

#include <vector>

namespace engine {
class Object;
}

namespace scenes {

struct GameScreenParts {
  engine::Object* menu = nullptr;
  engine::Object* pause = nullptr;
  engine::Object* difficulty = nullptr;
  engine::Object* lives = nullptr;
  engine::Object* clock = nullptr;
  engine::Object* boardPanel = nullptr;
  engine::Object* board = nullptr;
  engine::Object* cell = nullptr;  // the template every cell is copied from
  engine::Object* pad = nullptr;   // the number keys are its children, in order
  // The tools under the board (above the pad), in the order they stand. A new tool joins this
  // list and the row makes room for it.
  std::vector<engine::Object*> tools;
  // The player's helpers, placed around what stands without moving it: `flanks` at both ends
  // of the tool row beyond its tools (the first at the left, the second at the right),
  // `topCentre` between Menu and Pause, `hintText` growing upward from just above the board
  // in portrait, from the foot of the screen over the number keys in landscape and on a wide
  // screen. Each number key's count (its child named after it + "Left") sits in
  // its top right corner.
  std::vector<engine::Object*> flanks;
  engine::Object* topCentre = nullptr;
  engine::Object* hintText = nullptr;
  // `hintLearn` at the hint's bottom right, the hint narrower by its width.
  engine::Object* hintLearn = nullptr;
};

void placeGameScreen(const GameScreenParts& parts);
// The win panel's card keeps the finished board in sight: below the board on a portrait or wide
// screen, in the column beside it in landscape. Its parts are found by name ("WinTitle",
// "WinTime", "WinBest", "WinMistakes", "WinHints", "WinExit", "WinNewGame", "WinShare", "WinCardFoot").
void placeWinPanel(engine::Object& panel);

// A control's place as built, made at least thumb-sized in every variant.
void thumbSized(engine::Object& control, float width, float height);

}  // namespace scenes
