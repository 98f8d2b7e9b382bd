#include "controls/NumberButton.h"

#include "engine/Log.h"
#include "engine/text/NumberText.h"
#include "game/events/GameEvents.h"
#include "screens/AudioManager.h"

void NumberButton::onPointerClick() {
  if (AudioManager::Instance) AudioManager::Instance->PlayButtonClick();
  // The whole entry (cell, notes, lives, group checks, completion) has happened when this returns,
  // so the question below already sees the number on the board.
  GameEvents::UpdateSquareNumberMethod(value);
  if (!isEnabled()) return;
  if (GameEvents::IsNumberFinishedMethod(value)) {
    setEnabled(false);
    engine::ColorBlock finished = colors();
    finished.normalColor = engine::Color::grey();
    setColors(finished);
    engine::Log::info("disabled " + engine::formatInt(value));
  }
}

void NumberButton::onSubmit() {}
