#include "rules/Lives.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/Throw.h"
#include "game/events/GameEvents.h"
#include "game/settings/GameSettings.h"
#include "save/Config.h"
#include "save/PlayRecord.h"
#include "save/PlayerSettings.h"

engine::Ref<Lives> Lives::instance;

namespace {
engine::Object& need(const engine::Ref<engine::Object>& ref, const char* what) {
  engine::Object* object = ref.get();
  if (object == nullptr) engine::throwLogicError(std::string("Lives: ") + what + " is not set");
  return *object;
}
}  // namespace

void Lives::onCreate() {
  if (Lives* earlier = instance.get(); earlier != nullptr && earlier != this) engine::Object::remove(*earlier);
  instance = this;
}

void Lives::onEnable() {
  GameEvents::OnWrongNumber.subscribe(GameEvents::WrongNumber::bind<&Lives::wrongNumber>(this));
}

void Lives::onDisable() {
  GameEvents::OnWrongNumber.unsubscribe(GameEvents::WrongNumber::bind<&Lives::wrongNumber>(this));
}

void Lives::onStart() {
  const int icons = static_cast<int>(error_images.size());
  lives_ = icons;
  error_number_ = 0;
  no_limit_ = PlayerSettings::noLimit();
  if (no_limit_) {
    for (auto& slot : life_slots) need(slot, "a life slot").setActive(false);
    if (GameSettings::Instance->getContinuePreviousGame()) error_number_ = Config::errorNumber();
    showCount();
    return;
  }
  if (GameSettings::Instance->getContinuePreviousGame()) {
    const int e = Config::errorNumber();
    error_number_ = e;
    lives_ = icons - e;
    // A file the game wrote never holds more than one count per icon; show what there is.
    for (int i = 0; i < std::min(e, icons); ++i) need(error_images[i], "an error icon").setActive(true);
    // No game-over test here: a game saved with no life left starts without the panel, and the
    // next wrong entry ends it.
  }
}

void Lives::wrongNumber() {
  if (no_limit_) {
    ++error_number_;
    showCount();
    return;
  }
  if (error_number_ < static_cast<int>(error_images.size())) {
    need(error_images.at(error_number_), "an error icon").setActive(true);
    --lives_;
    ++error_number_;
  }
  checkForGameOver();
}

void Lives::checkForGameOver() {
  // Every wrong entry after the last life raises game over again, with the counts unchanged.
  if (lives_ <= 0) {
    // Remembered for the rest of the game, continues included: a board finished after this is
    // no win.
    play_record::current().over = true;
    GameEvents::OnGameOverMethod();
    need(game_over_popup, "game_over_popup").setActive(true);
  }
}

void Lives::showCount() {
  engine::Text* count = mistake_count.get();
  if (count == nullptr) return;
  count->gameObject().setActive(true);
  count->setText("Mistakes: " + std::to_string(error_number_));
}

void Lives::ResetLives() {
  // The mistakes were made all the same: the results still count them.
  play_record::current().mistakes_given_back += error_number_;
  for (auto& icon : error_images) need(icon, "an error icon").setActive(false);
  lives_ = static_cast<int>(error_images.size());
  error_number_ = 0;
}

int Lives::getErrorNumbers() const {
  const Lives* current = instance.get();
  if (current == nullptr) engine::throwLogicError("no lives counter in the scene");
  return current->error_number_;
}
