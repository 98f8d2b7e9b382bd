/*
 * Carries a puzzle text that came by link from its arrival to the game that plays it. open keeps
 * it in one shared slot; onStart takes and parses it, and settle judges it, again on later updates
 * while the verdict is pending. A playable puzzle starts at once unless a saved game exists; then
 * the player is asked, and playLinked or dismiss handles the answer.
 */
#include "screens/PuzzleLink.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/settings/GameSettings.h"
#include "puzzles/OwnPuzzle.h"
#include "puzzles/PuzzleText.h"
#include "save/Config.h"
#include "screens/MenuButtons.h"

namespace puzzle_link {
namespace {
std::optional<std::string>& slot() {
  static std::optional<std::string> link;
  return link;
}
}  // namespace

void open(std::string text) { slot() = std::move(text); }
bool waiting() { return slot().has_value(); }

std::optional<std::string> take() {
  std::optional<std::string> link = std::move(slot());
  // Moving from an optional leaves it engaged, so without this reset waiting would still report a
  // link after it was taken.
  slot().reset();
  return link;
}
}  // namespace puzzle_link

void PuzzleLink::onStart() {
  const std::optional<std::string> link = puzzle_link::take();
  if (!link) return;
  std::string why;
  givens_ = readPuzzleText(*link, &why);
  if (!givens_) {
    engine::Log::info("The link holds no puzzle: " + why);
    tell("This link holds no puzzle: " + why + ".", false);
    return;
  }
  settle();
}

void PuzzleLink::settle() {
  verdict_ = judgeEnteredPuzzle(*givens_);
  waiting_ = verdict_->pending;
  if (waiting_) return;
  engine::Log::info("Linked puzzle: " + verdict_->text);
  if (!verdict_->puzzle) {
    tell("This link's puzzle cannot be played. " + verdict_->text + ".", false);
  } else if (Config::gameDataFileExist()) {
    tell("Play the linked puzzle (" + verdict_->text.substr(verdict_->text.find(':') + 2) +
             ")? Your saved game will be replaced.",
         true);
  } else {
    startGame();
  }
}

void PuzzleLink::onUpdate() {
  // A checker on its way is asked again until it answers.
  if (waiting_) settle();
}

double PuzzleLink::secondsToNextUpdate() const { return waiting_ ? 0.1 : engine::kNever; }

void PuzzleLink::tell(const std::string& text, bool asking) {
  if (message) message->setText(text);
  if (play) play->setActive(asking);
  // Going through MenuButtons makes this panel the one the back key closes.
  if (menu && panel) menu->activateObject(panel);
}

void PuzzleLink::playLinked() {
  if (!verdict_ || !verdict_->puzzle) return;
  startGame();
}

void PuzzleLink::dismiss() {
  // With the verdict gone, a later playLinked does nothing.
  verdict_.reset();
  if (menu && panel) {
    menu->deActivateObject(panel);
    menu->activateObject(menu->mainMenu);
  }
}

// Needs a verdict that holds a puzzle; settle and playLinked both check this before calling.
void PuzzleLink::startGame() {
  if (!GameSettings::Instance) return;
  next_puzzle::set(*verdict_->puzzle);
  GameSettings::Instance->setGameMode(verdict_->level);
  GameSettings::Instance->setContinuePreviousGame(false);
  engine::Scenes::load("GameScene");
}
