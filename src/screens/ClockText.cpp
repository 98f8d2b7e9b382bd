/*
 * Copies the time the game clock shows into a panel's label, checking first for the clock, the
 * clock's own label and the target, so nothing is written unless all three exist.
 */
#include "screens/ClockText.h"

#include <stdexcept>

#include "engine/Throw.h"
#include "rules/Clock.h"

void copyClockText(const engine::Ref<engine::Text>& label) {
  Clock* clock = Clock::instance.get();
  if (clock == nullptr) engine::throwLogicError("no game clock in the scene");
  if (clock->getCurrentTimeText().get() == nullptr) engine::throwLogicError("the game clock has no label");
  engine::Text* target = label.get();
  if (target == nullptr) engine::throwLogicError("the panel's textClock is not set");
  target->setText(clock->timeShown());
}
