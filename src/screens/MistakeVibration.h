// MistakeVibration: a wrong number makes the phone vibrate briefly, while the player's vibrate
// setting is on (it is by default). Where the device cannot vibrate, nothing happens.
#pragma once

#include "engine/Component.h"

class MistakeVibration : public engine::Component {
 public:
  // Long enough to feel, short enough not to annoy on every slip.
  int milliseconds = 80;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void onWrongNumber();
};
