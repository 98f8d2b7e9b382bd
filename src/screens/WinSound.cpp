/*
 * Plays the clip at the first completion of the board and ignores later ones. It hears of
 * completions only while enabled, and plays through a source made in onStart.
 */
#include "screens/WinSound.h"

#include "engine/Object.h"
#include "game/events/GameEvents.h"
#include "save/PlayerSettings.h"

void WinSound::onEnable() {
  GameEvents::OnBoardCompleted.subscribe(GameEvents::BoardCompleted::bind<&WinSound::onBoardCompleted>(this));
}

void WinSound::onDisable() {
  GameEvents::OnBoardCompleted.unsubscribe(GameEvents::BoardCompleted::bind<&WinSound::onBoardCompleted>(this));
}

void WinSound::onStart() { source_ = gameObject().add<engine::AudioSource>(); }

void WinSound::onBoardCompleted() {
  if (played_) return;
  // Set before the sound switch is read, so a win with the sound off uses up the one play too.
  played_ = true;
  if (!PlayerSettings::isOn(PlayerSettings::SOUND)) return;
  if (engine::AudioSource* source = source_.get()) source->playOneShot(clip, 1.0f);
}
