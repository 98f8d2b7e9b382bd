/*
 * Hides the win popup at the start and shows it when the board-completed event arrives, which it
 * hears between onEnable and onDisable.
 */
#include "screens/GameWon.h"

#include <stdexcept>

#include "engine/Throw.h"
#include "game/events/GameEvents.h"
#include "screens/ClockText.h"

namespace {
engine::Object& popup(const engine::Ref<engine::Object>& ref) {
  engine::Object* object = ref.get();
  if (object == nullptr) engine::throwLogicError("GameWon: win_popup is not set");
  return *object;
}
}  // namespace

void GameWon::onEnable() {
  GameEvents::OnBoardCompleted.subscribe(GameEvents::BoardCompleted::bind<&GameWon::onBoardCompleted>(this));
}

void GameWon::onDisable() {
  GameEvents::OnBoardCompleted.unsubscribe(GameEvents::BoardCompleted::bind<&GameWon::onBoardCompleted>(this));
}

void GameWon::onStart() {
  popup(win_popup).setActive(false);
  copyClockText(textClock);
}

void GameWon::onBoardCompleted() {
  // Copied before the popup is shown, so that it does not open with the text taken in onStart.
  copyClockText(textClock);
  popup(win_popup).setActive(true);
}
