// Where the game screen's parts stand on a portrait, a landscape and a wide screen.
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
};

void placeGameScreen(const GameScreenParts& parts);

// A control's place as built, made at least thumb-sized in every variant.
void thumbSized(engine::Object& control, float width, float height);

}  // namespace scenes
