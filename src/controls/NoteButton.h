// NoteButton: the notes toggle. Each tap flips notes mode, shows the picture of the new mode on
// the toggle's own image, and tells every cell. Notes mode is off when the scene starts; the scene
// gives the toggle `off_image` as its first picture.
#pragma once

#include <string>

#include "engine/Selectable.h"

class NoteButton : public engine::Selectable {
 public:
  void onPointerClick() override;

  // Picture asset names.
  std::string on_image;
  std::string off_image;

 protected:
  void onStart() override;

 private:
  bool active_ = false;
};
