#include "controls/NumberButton.h"

#include "board/CellHooks.h"
#include "controls/NumberFirst.h"
#include "engine/Log.h"
#include "engine/text/NumberText.h"
#include "game/events/GameEvents.h"
#include "screens/AudioManager.h"

void NumberButton::onPointerClick() {
  if (AudioManager::Instance) AudioManager::Instance->PlayButtonClick();
  if (NumberFirst::keyTapped(*this)) return;
  // The whole entry (cell, notes, lives, group checks, completion) has happened when this returns,
  // so the question below already sees the number on the board.
  CellHooks::numberKey(value);
  checkFinished();
}

bool NumberButton::checkFinished() {
  if (!isEnabled() || !GameEvents::IsNumberFinishedMethod(value)) return false;
  setEnabled(false);
  engine::ColorBlock finished = colors();
  finished.normalColor = engine::Color::grey();
  setColors(finished);
  engine::Log::info("disabled " + engine::formatInt(value));
  return true;
}

void NumberButton::onSubmit() {}
