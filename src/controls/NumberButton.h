// NumberButton: one key of the number pad. A tap clicks and announces the key's number; the
// selected cell takes it as an entry or a note. Once every cell of its number holds it, the key
// switches itself off for the rest of the scene and shows grey. With number-first entry on
// (NumberFirst.h) a tap with no cell to fill chooses the key's number instead.
#pragma once

#include "engine/Selectable.h"

class NumberButton : public engine::Selectable {
 public:
  void onPointerClick() override;
  void onSubmit() override;
  // Switches the key off, grey, once every cell of its number holds it; true when it did now.
  bool checkFinished();

  // The number this key enters, 1 to 9; set by the scene.
  int value = 0;
};
