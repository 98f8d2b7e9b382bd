#include "screens/AudioManager.h"

#include "engine/Object.h"
#include "save/PlayerSettings.h"

engine::Ref<AudioManager> AudioManager::Instance;

void AudioManager::onCreate() {
  if (!Instance) {
    gameObject().keepAcrossSceneLoads();
    Instance = this;
    return;
  }
  // The first player always wins; only this component goes, its object stays.
  engine::Object::remove(*this);
}

void AudioManager::onStart() { audioSourceSFX = gameObject().add<engine::AudioSource>(); }

void AudioManager::PlayButtonClick() {
  if (!PlayerSettings::isOn(PlayerSettings::SOUND)) return;
  if (engine::AudioSource* source = audioSourceSFX.get()) source->playOneShot(ButtonClick, 1.0f);
}
