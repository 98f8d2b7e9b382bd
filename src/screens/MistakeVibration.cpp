/*
 * Vibrates on each wrong-number event heard while enabled.
 */
#include "screens/MistakeVibration.h"

#include "engine/Engine.h"
#include "game/events/GameEvents.h"
#include "save/PlayerSettings.h"

void MistakeVibration::onEnable() {
  GameEvents::OnWrongNumber.subscribe(GameEvents::WrongNumber::bind<&MistakeVibration::onWrongNumber>(this));
}

void MistakeVibration::onDisable() {
  GameEvents::OnWrongNumber.unsubscribe(GameEvents::WrongNumber::bind<&MistakeVibration::onWrongNumber>(this));
}

void MistakeVibration::onWrongNumber() {
  // The setting is read at each mistake, so a change applies from the next one.
  if (PlayerSettings::isOn(PlayerSettings::VIBRATE)) engine::Haptics::vibrate(milliseconds);
}
