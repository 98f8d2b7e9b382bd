// ScreenMode: switches the board between its dark and its light look. Each tap swaps the back
// panel's picture and sets the main camera's background to match: black with the black board,
// mid grey with the white board. A tap's choice is not kept: each game screen starts in the look
// of the player's settings (PlayerSettings' board look: dark, the scene's own, unless the player
// chose light or the phone's look), and one that follows the phone changes when the phone does.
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
  void onPhoneLookChanged(bool light) override;

 private:
  void showLook(bool light);
};
