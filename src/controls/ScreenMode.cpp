#include "controls/ScreenMode.h"

#include <stdexcept>

#include "engine/Camera.h"
#include "engine/Engine.h"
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
}

void ScreenMode::onStart() {
  // The dark look is the scene's own: a game screen set to it starts as it always has.
  switch (PlayerSettings::inForce().look) {
    case PlayerSettings::Look::DARK:
      break;
    case PlayerSettings::Look::LIGHT:
      showLook(true);
      break;
    case PlayerSettings::Look::AS_THE_PHONE:
      showLook(engine::Appearance::phoneLookLight());
      break;
  }
}

void ScreenMode::onPhoneLookChanged(bool light) {
  // Only while the look follows the phone; the toggle still swaps it for this screen.
  if (PlayerSettings::inForce().look == PlayerSettings::Look::AS_THE_PHONE) showLook(light);
}

void ScreenMode::showLook(bool light) {
  if (light != whiteMode) onPointerClick();
}

void ScreenMode::onSubmit() {}
