// Camera: the scene's view; the main camera's background colour fills the screen behind everything.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera : public Component {
 public:
  ViewPart viewPart() const override { return ViewPart::Camera; }
  // The first enabled camera of the running scene, or nullptr.
  static Camera* main();
  Color backgroundColor() const { return background_; }
  void setBackgroundColor(Color color);

 private:
  Color background_ = Color::black();
};

}  // namespace engine
