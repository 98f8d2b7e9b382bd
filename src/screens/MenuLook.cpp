/*
 * Paints the camera background, and the board picture where there is one, for the light or dark
 * look. Without a main camera nothing changes, the board included.
 */
#include "screens/MenuLook.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "save/PlayerSettings.h"

void MenuLook::show() {
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  bool light = false;
  switch (PlayerSettings::inForce().look) {
    case PlayerSettings::Look::DARK:
      break;
    case PlayerSettings::Look::LIGHT:
      light = true;
      break;
    case PlayerSettings::Look::AS_THE_PHONE:
      light = engine::Appearance::phoneLookLight();
      break;
  }
  camera->setBackgroundColor(light ? engine::Color::grey() : engine::Color::black());
  if (engine::Image* b = board.get()) b->setPicture(light ? lightBoard : darkBoard);
}

// The argument is not needed because show asks for the phone's look itself; a fixed look ignores
// the change.
void MenuLook::onPhoneLookChanged(bool /*light*/) {
  if (PlayerSettings::inForce().look == PlayerSettings::Look::AS_THE_PHONE) show();
}
