// The technique cards' panel, built alike on the main menu and the game screen: `HintCard`, its
// text `HintCardText`, an example of nine cells marked as a hint marks them, and Back, Next and
// Close. The screen says what opens it (the panel's HintCards shows a card) and what Close does.
#pragma once

#include "engine/Button.h"
#include "engine/Object.h"

namespace scenes {

engine::Object& hintCardPanel(engine::Object& root);

// The panel's Close.
engine::Button& hintCardClose(engine::Object& panel);

}  // namespace scenes
