// AudioSource: plays sound clips. A clip is a named asset ("click"); the front end owns the audio.
#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {

struct AudioClip {
  std::string name;
};

class AudioSource : public Component {
 public:
  // Plays the clip once on top of whatever is playing: quick taps overlap.
  void playOneShot(const AudioClip& clip, float volumeScale = 1.0f);
};

}  // namespace engine
