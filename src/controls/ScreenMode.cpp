#include "controls/ScreenMode.h"

#include <stdexcept>

#include "engine/Camera.h"
#include "engine/Throw.h"
#include "save/PlayerSettings.h"

void ScreenMode::onPointerClick() {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) engine::throwLogicError("ScreenMode: the scene has no main camera");
  camera->setBackgroundColor(whiteMode ? engine::Color::black() : engine::Color::grey());
  engine::Image* panel = backPanel.get();
  if (panel == nullptr) engine::throwLogicError("ScreenMode: backPanel is not set");
  panel->setPicture(whiteMode ? boardBlackSprite : boardWhiteSprite);
  whiteMode = !whiteMode;
  PlayerSettings::lookChosen(whiteMode);
}

void ScreenMode::onStart() {
  // Only when the player asked for the look to be remembered; otherwise the scene's own look
  // stands, as it always has.
  const std::optional<bool> light = PlayerSettings::rememberedLook();
  if (!light || *light == whiteMode) return;
  onPointerClick();
}

void ScreenMode::onSubmit() {}
