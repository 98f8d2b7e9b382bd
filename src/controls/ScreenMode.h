// ScreenMode: switches the board between its dark and its light look. Each tap swaps the back
// panel's picture and sets the main camera's background to match: black with the black board,
// mid grey with the white board. The choice is not kept: a new scene starts with its own look,
// unless the player has asked (PlayerSettings) for the last look chosen to be remembered.
#pragma once

#include <string>

#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Selectable.h"

class ScreenMode : public engine::Selectable {
 public:
  void onPointerClick() override;
  void onSubmit() override;

  engine::Ref<engine::Image> backPanel;
  // Picture asset names.
  std::string boardBlackSprite;
  std::string boardWhiteSprite;
  bool whiteMode = false;

 protected:
  void onStart() override;
};
