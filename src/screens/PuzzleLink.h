// PuzzleLink: a puzzle opened from a link (the page's "#p=" followed by the 81 characters, the
// runner's --puzzle). When the main menu starts with a link waiting, the puzzle is checked as an
// entered one: a puzzle with exactly one solution starts its game at once when no game is saved,
// and asks first when one is (a link never replaces a saved game without the player's tap); any
// other link gets a clear message on the menu. A link carries the puzzle only.
#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "help/EnteredPuzzle.h"

namespace puzzle_link {
// The link's text (the 81 characters) for the next main menu to open.
void open(std::string text);
bool waiting();
// The link waiting, which no later menu opens again.
std::optional<std::string> take();
}  // namespace puzzle_link

class MenuButtons;

class PuzzleLink : public engine::Component {
 public:
  // The panel that asks or tells, its text, and its play control (shown only when asking).
  engine::Ref<engine::Object> panel;
  engine::Ref<engine::Text> message;
  engine::Ref<engine::Object> play;
  engine::Ref<MenuButtons> menu;

  // The panel's play control: the linked puzzle's game starts (the saved one is given up).
  void playLinked();
  // The panel's other control: back to the menu, the saved game kept.
  void dismiss();

 protected:
  void onStart() override;
  void onUpdate() override;
  double secondsToNextUpdate() const override;

 private:
  void settle();
  void tell(const std::string& text, bool asking);
  void startGame();

  std::optional<std::vector<int>> givens_;
  std::optional<EnteredVerdict> verdict_;
  bool waiting_ = false;
};
