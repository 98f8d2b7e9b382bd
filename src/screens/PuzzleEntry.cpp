/*
 * Holds the 81 givens of a puzzle being entered and redraws the board from them. Placing, clearing
 * and a successful paste pass through edited, which drops the last verdict; checkPuzzle fetches a
 * new one, and onUpdate repeats the check while it is pending. playPuzzle goes ahead only on a
 * verdict that carries a puzzle, and hands that puzzle over before loading the game scene.
 */
#include "screens/PuzzleEntry.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/settings/GameSettings.h"
#include "puzzles/OwnPuzzle.h"
#include "puzzles/PuzzleText.h"
#include "screens/AudioManager.h"

namespace {

constexpr const char* kPrompt = "Tap a cell and a number, or paste a puzzle";

void click() {
  if (AudioManager::Instance) AudioManager::Instance->PlayButtonClick();
}

}  // namespace

void PuzzleEntry::onStart() { show(); }

// An index outside 0 to 80 is ignored and the old selection stays. The verdict is kept, since
// selecting does not change the givens.
void PuzzleEntry::selectCell(int square_index) {
  if (square_index < 0 || square_index >= 81) return;
  selected_ = square_index;
  show();
}

void PuzzleEntry::placeNumber(int number) {
  click();
  if (selected_ < 0 || number < 0 || number > 9) return;
  givens_[static_cast<size_t>(selected_)] = number;
  edited();
}

void PuzzleEntry::clearBoard() {
  click();
  std::fill(givens_.begin(), givens_.end(), 0);
  edited();
}

void PuzzleEntry::pasteFromClipboard() {
  click();
  engine::Share::askForText();
}

void PuzzleEntry::onTextReceived(const std::string& text) {
  std::string why;
  const std::optional<std::vector<int>> read = readPuzzleText(text, &why);
  if (!read) {
    // The board the player built stays as it was.
    checked_.reset();
    show();
    // Written after show, which would otherwise put the prompt back over the reason.
    if (verdict) verdict->setText("Not a puzzle: " + why);
    engine::Log::info("Pasted text is no puzzle: " + why);
    return;
  }
  givens_ = *read;
  edited();
  checkPuzzle();
}

void PuzzleEntry::edited() {
  checked_.reset();
  // Cancels a check still being awaited; otherwise the next update would judge the board in the
  // middle of an edit.
  check_waiting_ = false;
  show();
}

void PuzzleEntry::checkPuzzle() {
  checked_ = judgeEnteredPuzzle(givens_);
  // A checker on its way is asked again at the next frame until it answers.
  check_waiting_ = checked_->pending;
  engine::Log::info("Puzzle check: " + checked_->text);
  show();
}

void PuzzleEntry::onUpdate() {
  if (check_waiting_) checkPuzzle();
}

double PuzzleEntry::secondsToNextUpdate() const { return check_waiting_ ? 0.1 : engine::kNever; }

void PuzzleEntry::playPuzzle() {
  click();
  if (!checked_ || !checked_->puzzle || !GameSettings::Instance) return;
  next_puzzle::set(*checked_->puzzle);
  GameSettings::Instance->setGameMode(checked_->level);
  GameSettings::Instance->setContinuePreviousGame(false);
  engine::Scenes::load("GameScene");
}

void PuzzleEntry::show() {
  for (size_t i = 0; i < cell_labels.size() && i < givens_.size(); ++i) {
    if (engine::Text* label = cell_labels[i].get()) {
      label->setText(givens_[i] == 0 ? " " : std::to_string(givens_[i]));
    }
  }
  const std::vector<int> none;
  const std::vector<int>& clashes = checked_ ? checked_->clashes : none;
  for (size_t i = 0; i < cell_buttons.size(); ++i) {
    engine::Button* cell = cell_buttons[i].get();
    if (cell == nullptr) continue;
    const bool clash = std::find(clashes.begin(), clashes.end(), static_cast<int>(i)) != clashes.end();
    engine::ColorBlock block = cell->colors();
    // A clash outranks the selection, so a selected cell that clashes takes clash_color.
    block.normalColor = clash ? clash_color : static_cast<int>(i) == selected_ ? selected_color : cell_color;
    // Colours are set only where they differ, because show goes through the whole list even when a
    // single cell has changed.
    if (!(block == cell->colors())) cell->setColors(block);
  }
  if (verdict) verdict->setText(checked_ ? checked_->text : kPrompt);
  // Play and check are shown in turn, never together: no verdict, or one without a puzzle, leaves
  // check showing.
  const bool playable = checked_ && checked_->puzzle.has_value();
  if (play) play->setActive(playable);
  if (check) check->setActive(!playable);
}
