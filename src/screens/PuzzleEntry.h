// PuzzleEntry: the entry board, where the player places the givens of a puzzle of their own
// (from a newspaper, a book or a friend) by tapping cells and keys, or pastes a line of 81
// characters (puzzles/PuzzleText.h). The check tells in the verdict label whether the puzzle has
// no solution (the clashing givens marked), more than one, or exactly one with its level; a
// puzzle with exactly one is then played like any other.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "help/EnteredPuzzle.h"

class PuzzleEntry : public engine::Component {
 public:
  // The 81 cells' number labels and controls (whose tint is the fill), in square-index order; the verdict label; the
  // play control, shown only while the checked puzzle can be played.
  std::vector<engine::Ref<engine::Text>> cell_labels;
  std::vector<engine::Ref<engine::Button>> cell_buttons;
  engine::Ref<engine::Text> verdict;
  engine::Ref<engine::Object> play;
  // The check control, in the play control's place while the puzzle is not known to play.
  engine::Ref<engine::Object> check;
  engine::Color cell_color = engine::Color::clearWhite();
  engine::Color selected_color = engine::Color::white();
  engine::Color clash_color = engine::Color::red();

  void selectCell(int square_index);
  // Places `number` (1-9) in the selected cell, or empties it (0).
  void placeNumber(int number);
  void clearBoard();
  // Asks the player for a text (the front end offers to paste one or pick a file); it comes back
  // through onTextReceived.
  void pasteFromClipboard();
  void checkPuzzle();
  // Plays the checked puzzle, when it can be played.
  void playPuzzle();

  const std::vector<int>& givens() const { return givens_; }
  int selected() const { return selected_; }

 protected:
  void onStart() override;
  void onTextReceived(const std::string& text) override;
  void onUpdate() override;
  double secondsToNextUpdate() const override;

 private:
  // The board changed: the last verdict no longer holds.
  void edited();
  void show();

  std::vector<int> givens_ = std::vector<int>(81, 0);
  int selected_ = -1;
  std::optional<EnteredVerdict> checked_;
  bool check_waiting_ = false;
};
