// AudioManager: plays the interface click. One sound player for the whole run: the first one
// created survives every scene load; a copy that comes with a later scene removes itself, so the
// click always plays through the first player's audio source.
#pragma once

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class AudioManager : public engine::Component {
 public:
  // One click, on top of any click still playing (quick taps overlap). Asked before the player
  // has started (no audio source yet), or while the player has switched the sound off, it plays
  // nothing.
  void PlayButtonClick();

  static engine::Ref<AudioManager> Instance;
  engine::AudioClip ButtonClick;

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  engine::Ref<engine::AudioSource> audioSourceSFX;
};
