// ContinueButton: the main menu's continue control, on the object that carries the control's
// engine::Button. When the menu starts it shows the saved game's time and level, or, with no
// saved game that a continue would give, turns the button off and blanks both labels. setGameData takes the level from
// the saved game (or, when the file has vanished since, the level it showed); the button's other actions set the
// continue flag and load the game scene.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class ContinueButton : public engine::Component {
 public:
  void setGameData();

  engine::Ref<engine::Text> textTime;
  engine::Ref<engine::Text> textlevel;

 protected:
  void onStart() override;

 private:
  std::string shown_level_;
};
