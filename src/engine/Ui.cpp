// The user-interface parts: images, labels, controls, the camera and the audio source.
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace engine {
namespace {
void markLook(const Component& c) { Engine::current().journal().mark(c.gameObject(), kLook); }
}  // namespace

void Image::setColor(Color color) {
  if (color_ == color) return;
  color_ = color;
  markLook(*this);
}
void Image::setPicture(std::string picture) {
  if (picture_ == picture) return;
  picture_ = std::move(picture);
  markLook(*this);
}
void Image::setCornerRadius(float r) {
  cornerRadius_ = r;
  markLook(*this);
}

void Text::setText(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  markLook(*this);
}
void Text::setColor(Color color) {
  if (color_ == color) return;
  color_ = color;
  markLook(*this);
}
void Text::setFontSize(float size) {
  fontSize_ = size;
  markLook(*this);
}
void Text::setBold(bool bold) {
  bold_ = bold;
  markLook(*this);
}
void Text::setAlign(TextAlign align) {
  align_ = align;
  markLook(*this);
}
void Text::setGrows(bool on) {
  grows_ = on;
  markLook(*this);
}

void Selectable::setColors(const ColorBlock& colors) {
  if (colors_ == colors) return;
  colors_ = colors;
  markLook(*this);
}
void Selectable::setInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  markLook(*this);
}
Image* Selectable::targetGraphic() const { return getComponent<Image>(); }
Color Selectable::currentTint() const {
  // A control that is not interactable shows its disabled colour. One whose component is merely
  // switched off stops changing and keeps showing its normal colour: a finished number key that
  // the game has greyed is drawn grey.
  Color c = interactable_ ? colors_.normalColor : colors_.disabledColor;
  return {c.r * colors_.colorMultiplier, c.g * colors_.colorMultiplier, c.b * colors_.colorMultiplier,
          c.a * colors_.colorMultiplier};
}

void Button::press() {
  // By index, so an action's own state (a mutable lambda) lasts from one press to the next.
  // A removed button stays allocated until the dispatch ends, so an action may remove it.
  for (size_t i = 0; i < actions_.size(); ++i) actions_[i]();
}

Camera* Camera::main() {
  Camera* found = nullptr;
  Engine::current().forEachObject([&](Object& o) {
    if (found == nullptr) {
      if (auto* cam = o.get<Camera>(); cam && cam->isActiveAndEnabled()) found = cam;
    }
  });
  return found;
}
void Camera::setBackgroundColor(Color color) {
  if (background_ == color) return;
  background_ = color;
  markLook(*this);
}

void AudioSource::playOneShot(const AudioClip& clip, float volumeScale) {
  Engine::current().recordSound(clip.name, volumeScale);
}

}  // namespace engine
