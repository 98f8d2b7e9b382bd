// WinSound: the win's own short sound, played once when the board is completed, while the
// player has the sound on (the same switch as the interface click). It has an audio source of
// its own, so the click that placed the last number and the win's sound overlap.
#pragma once

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class WinSound : public engine::Component {
 public:
  engine::AudioClip clip;

 protected:
  void onEnable() override;
  void onStart() override;
  void onDisable() override;

 private:
  void onBoardCompleted();

  engine::Ref<engine::AudioSource> source_;
  bool played_ = false;  // one win a game, however often the full board is announced
};
