// SettingsPanel: the main menu's settings panel, one control per setting the player keeps
// (save/PlayerSettings.h). Each control shows the setting's current choice ("On", "No limit",
// "As the phone", ...), and a tap moves it to its next choice, back to the first after the last;
// a switch takes the primary colour while on. A change is written at once. The click plays after
// the change, so switching the sound off is silent and switching it on is heard.
#pragma once

#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "save/PlayerSettings.h"
#include "screens/MenuLook.h"

class SettingsPanel : public engine::Component {
 public:
  struct Toggle {
    PlayerSettings::Choice choice;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> state;
  };
  std::vector<Toggle> toggles;
  engine::Color onColor = engine::Color::green();
  engine::Color offColor = engine::Color::grey();
  // The screen that shows a new board look at once (none: the next screen shows it).
  engine::Ref<MenuLook> look;

  // The setting's next choice.
  void flip(PlayerSettings::Choice choice);
  void refresh();

 protected:
  void onEnable() override;
};
