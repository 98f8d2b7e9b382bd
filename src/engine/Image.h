// Image: a coloured rectangle showing a named picture (an asset the front end draws, by its
// name). It fills its object's layout rectangle. A raycast target takes taps.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Image : public Component {
 public:
  using CopiedFromTemplates = Image;  // templates copied many times carry one
  ViewPart viewPart() const override { return ViewPart::Image; }
  Color color() const { return color_; }
  void setColor(Color color);
  // The picture's asset name; empty for a plain coloured rectangle.
  const std::string& picture() const { return picture_; }
  void setPicture(std::string picture);
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }
  // Corner radius in screen units, for the front ends' drawing; 0 for square corners.
  float cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(float r);

 private:
  Color color_ = Color::white();
  std::string picture_;
  bool raycastTarget_ = true;
  float cornerRadius_ = 0;
};

}  // namespace engine
