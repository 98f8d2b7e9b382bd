#include "screens/ClockText.h"

#include <stdexcept>

#include "rules/Clock.h"

void copyClockText(const engine::Ref<engine::Text>& label) {
  Clock* clock = Clock::instance.get();
  if (clock == nullptr) throw std::logic_error("no game clock in the scene");
  engine::Text* source = clock->getCurrentTimeText().get();
  if (source == nullptr) throw std::logic_error("the game clock has no label");
  engine::Text* target = label.get();
  if (target == nullptr) throw std::logic_error("the panel's textClock is not set");
  target->setText(source->text());
}
