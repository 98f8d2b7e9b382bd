// MenuLook: the menu screens (the main menu, the entry board) in the player's board look. The
// game screen's light look is a grey screen under a white board (ScreenMode); these screens take
// the same grey screen, and white board where they have one, for the light look and keep their
// scene's own black for the dark one, so that a player who chose light, or a phone that is
// light, never meets a dark menu on the way to a light game. The page turns the controls and
// cards light over a light screen, as it does the game's.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"

class MenuLook : public engine::Component {
 public:
  // The look in force, again: called when the player changes the setting.
  void show();

  // A board on the screen, if any, and its pictures in the two looks.
  engine::Ref<engine::Image> board;
  std::string darkBoard;
  std::string lightBoard;

 protected:
  void onStart() override { show(); }
  void onPhoneLookChanged(bool light) override;
};
