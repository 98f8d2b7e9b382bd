// RubberButton: the eraser. A tap asks the selected cell, whichever it is, to empty itself.
#pragma once

#include "engine/Selectable.h"

class RubberButton : public engine::Selectable {
 public:
  void onPointerClick() override;
};
