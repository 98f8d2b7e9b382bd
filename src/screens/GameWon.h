// GameWon: the win panel. Hidden when the game starts; when the board is completed it takes the
// clock's final text and shows itself. It sits on an object that stays enabled for the whole game
// (it hears the completion only while enabled), so hiding `win_popup` must not disable it.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class GameWon : public engine::Component {
 public:
  engine::Ref<engine::Object> win_popup;
  engine::Ref<engine::Text> textClock;

 protected:
  void onEnable() override;
  void onStart() override;
  void onDisable() override;

 private:
  void onBoardCompleted();
};
