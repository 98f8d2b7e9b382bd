#include "rules/Clock.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Throw.h"
#include "engine/text/NumberText.h"
#include "game/events/GameEvents.h"
#include "game/settings/GameSettings.h"
#include "save/Config.h"
#include "save/PlayerSettings.h"

engine::Ref<Clock> Clock::instance;

namespace {
const Clock& current() {
  const Clock* clock = Clock::instance.get();
  if (clock == nullptr) engine::throwLogicError("no game clock in the scene");
  return *clock;
}
}  // namespace

void Clock::onCreate() {
  // The newest clock wins: a scene that brings its own clock replaces the one before.
  if (Clock* earlier = instance.get(); earlier != nullptr && earlier != this) engine::Object::remove(*earlier);
  instance = this;
  textClock = getComponent<engine::Text>();
  if (GameSettings::Instance->getContinuePreviousGame()) {
    delta_time = Config::readGamTime();
  } else {
    delta_time = 0;
  }
}

void Clock::onEnable() {
  GameEvents::OnContinueAfterGameOver.subscribe(
      GameEvents::ContinueAfterGameOver::bind<&Clock::onContinueAfterGameOver>(this));
  GameEvents::OnGameOver.subscribe(GameEvents::GameOver::bind<&Clock::onGameOver>(this));
  GameEvents::OnBoardCompleted.subscribe(GameEvents::BoardCompleted::bind<&Clock::onBoardCompleted>(this));
}

void Clock::onDisable() {
  GameEvents::OnContinueAfterGameOver.unsubscribe(
      GameEvents::ContinueAfterGameOver::bind<&Clock::onContinueAfterGameOver>(this));
  GameEvents::OnGameOver.unsubscribe(GameEvents::GameOver::bind<&Clock::onGameOver>(this));
  GameEvents::OnBoardCompleted.unsubscribe(GameEvents::BoardCompleted::bind<&Clock::onBoardCompleted>(this));
}

void Clock::onStart() {
  stop_colock_ = false;
  // A hidden clock counts as ever; only its label stays blank.
  shown_ = PlayerSettings::isOn(PlayerSettings::CLOCK);
  if (!shown_ && textClock) textClock->setText(" ");
}

std::string Clock::timeShown() const {
  if (!shown_) return timeText(delta_time);
  const engine::Text* label = textClock.get();
  return label != nullptr ? label->text() : timeText(delta_time);
}

void Clock::onUpdate() {
  // Frames of a pause are never counted; after it the clock goes on from where it stood.
  if (GameSettings::Instance->getPaused() || stop_colock_) return;
  delta_time += engine::Time::deltaTime();
  if (shown_) textClock->setText(timeText(delta_time));
}

double Clock::secondsToNextUpdate() const {
  if (GameSettings::Instance == nullptr || GameSettings::Instance->getPaused() || stop_colock_) return engine::kNever;
  // The label shows whole milliseconds rounded half up, so the next second shows from half a
  // millisecond before it; a tenth of a millisecond later still, so that float sums surely get
  // there in one frame.
  const double shown = std::floor((static_cast<double>(delta_time) * 1000.0 + 0.5) / 1000.0);
  return std::max(0.0, shown + 1.0 - 0.0004 - static_cast<double>(delta_time));
}

std::string Clock::timeText(float seconds) {
  // Whole milliseconds, halves away from zero, computed in double precision.
  const double value = static_cast<double>(seconds);
  const double millis = value * 1000.0 + (value >= 0 ? 0.5 : -0.5);
  if (!(std::fabs(millis) < 9.2e18)) engine::throwOverflowError("play time too large to show");
  const int64_t total = static_cast<int64_t>(millis);
  const int hours = static_cast<int>(total / 3600000 % 24);
  const int minutes = static_cast<int>(total / 60000 % 60);
  const int secs = static_cast<int>(total / 1000 % 60);
  return LeadingZero(hours) + ":" + LeadingZero(minutes) + ":" + LeadingZero(secs);
}

std::string Clock::LeadingZero(int n) {
  std::string text = engine::formatInt(n);
  if (text.size() < 2) text.insert(text.begin(), 2 - text.size(), '0');
  return text;
}

std::string Clock::getCurrentTime() { return engine::formatFloat(current().delta_time); }

int64_t Clock::getCurrentTimeInMS() const {
  // The float product, rounded halves to even, must fit a 32-bit integer.
  const float millis = std::nearbyint(delta_time * 1000.0f);
  if (!(millis >= -2147483648.0f && millis < 2147483648.0f)) engine::throwOverflowError("play time too large");
  return static_cast<int64_t>(static_cast<int32_t>(millis));
}

engine::Ref<engine::Text> Clock::getCurrentTimeText() const { return textClock; }

void Clock::onGameOver() { GameSettings::Instance->setPause(true); }

void Clock::onContinueAfterGameOver() {}

void Clock::onBoardCompleted() { stop_colock_ = true; }
