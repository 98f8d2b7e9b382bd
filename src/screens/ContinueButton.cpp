#include "screens/ContinueButton.h"

#include <stdexcept>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Storage.h"
#include "engine/Throw.h"
#include "game/settings/GameSettings.h"
#include "rules/Clock.h"
#include "save/Config.h"

namespace {
engine::Text& label(const engine::Ref<engine::Text>& ref, const char* what) {
  engine::Text* text = ref.get();
  if (text == nullptr) engine::throwLogicError(std::string("ContinueButton: ") + what + " is not set");
  return *text;
}
}  // namespace

void ContinueButton::onStart() {
  // Only a game the continue will give is offered: a file it would refuse was moved aside by the
  // scene's check, and should that have failed (a directory the game may not change), it is
  // still no game to offer.
  if (!Config::gameDataFileExist() || Config::validateForMenu()) {
    engine::Button* button = getComponent<engine::Button>();
    if (button == nullptr) engine::throwLogicError("ContinueButton needs a Button on its object");
    button->setInteractable(false);
    label(textTime, "textTime").setText(" ");
    label(textlevel, "textlevel").setText(" ");
    return;
  }
  // Like the clock, one frame's duration is added before the time is first shown.
  const float time = Config::readGamTime() + engine::Time::deltaTime();
  label(textTime, "textTime").setText(Clock::timeText(time));
  shown_level_ = Config::readBoardLevel();
  label(textlevel, "textlevel").setText(shown_level_);
}

void ContinueButton::setGameData() {
  // A file that vanished since the menu started leaves the level the player saw and chose.
  const bool still_there = engine::Storage::kind(Config::dataFilePath()) != engine::FileKind::None;
  GameSettings::Instance->setGameMode(still_there ? Config::readBoardLevel() : shown_level_);
}
