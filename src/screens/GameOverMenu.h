// GameOverMenu: on the game-over panel (or inside it). Each time the panel is shown it copies the
// clock's text; game over has already paused the clock by then, so the time is final.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class GameOverMenu : public engine::Component {
 public:
  engine::Ref<engine::Text> textClock;

 protected:
  void onEnable() override;
};
