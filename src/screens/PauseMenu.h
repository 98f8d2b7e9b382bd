// PauseMenu: the pause panel's time. It shows the clock's text as of the last DisplayTime call
// (the pause control calls it); it does not follow the clock.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class PauseMenu : public engine::Component {
 public:
  void DisplayTime();

  engine::Ref<engine::Text> textClock;
};
