// Selectable: the base of every control that takes taps and submit (confirm) actions.
//
// A control ignores input while its component is switched off (setEnabled(false)), while it is
// not interactable, or while its object is hidden. It tints its object's Image with its state
// colours; the game only ever changes the normal colour, and front ends fade between colours
// over fadeDuration seconds.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Image;

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor = {0.96f, 0.96f, 0.96f, 1};
  Color pressedColor = {0.78f, 0.78f, 0.78f, 1};
  Color selectedColor = {0.96f, 0.96f, 0.96f, 1};
  Color disabledColor = {0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
  friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

class Selectable : public Component {
 public:
  ViewPart viewPart() const override { return ViewPart::Control; }
  const ColorBlock& colors() const { return colors_; }
  void setColors(const ColorBlock& colors);
  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  // Would a tap reach this control now?
  bool acceptsInput() const { return interactable_ && isActiveAndEnabled(); }
  // The image this control tints: the Image on its own object, if any.
  Image* targetGraphic() const;
  // The colour the control shows at rest: the normal colour, or the disabled one while it is
  // not interactable.
  Color currentTint() const;

  // Input arrives here; the engine checks acceptsInput() first.
  virtual void onPointerClick() {}
  virtual void onSubmit() {}

 private:
  ColorBlock colors_;
  bool interactable_ = true;
};

}  // namespace engine
