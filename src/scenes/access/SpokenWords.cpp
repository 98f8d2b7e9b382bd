/*
 * Turns the state of game objects into the words and pressed flags given to a screen reader. The
 * functions keep nothing between calls: each reads the components or children of the object passed
 * in, with number keys also consulting the shared NumberFirst instance, and writes into the
 * caller's state. Cell words take their row and column from cellPlace, so the place has one
 * source.
 */
#include "scenes/access/SpokenWords.h"

#include <algorithm>
#include <string>

#include "board/GridSquare.h"
#include "controls/NumberButton.h"
#include "controls/NumberFirst.h"
#include "controls/ScreenMode.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "rules/Lives.h"
#include "scenes/Palette.h"

namespace a11y {

// An object without a GridSquare, or one with a negative index, leaves the state untouched.
// Indexes count from 0 but the spoken row and column from 1, so square 10 is announced as row 2,
// column 2.
void cellWords(const engine::Object& cell, engine::AccessState& state) {
  const GridSquare* square = cell.get<GridSquare>();
  if (square == nullptr || square->getSquareIndex() < 0) return;
  const engine::GridPlace place = cellPlace(cell);
  std::string words = "Row " + std::to_string(place.row + 1) + ", column " + std::to_string(place.column + 1);
  if (square->getNumber() > 0) {
    words += ", " + std::to_string(square->getNumber());
    if (square->hasError()) words += ", wrong";
    if (square->placedByHint()) words += ", placed by a hint";
    const engine::Object* clash = cell.findChild("ClashMark");
    if (clash != nullptr && clash->activeSelf()) words += ", repeated by a wrong number";
  } else {
    words += ", empty";
    std::string notes;
    for (const std::string& slot : square->getSquareNotes()) {
      if (slot == " " || slot == "0" || slot.empty()) continue;
      // The first note brings the lead-in and later ones only a space: slots "1", " " and "4" give
      // ", notes 1 4", while a cell without notes adds nothing.
      notes += notes.empty() ? ", notes " : " ";
      notes += slot;
    }
    words += notes;
  }
  state.name = std::move(words);
}

engine::GridPlace cellPlace(const engine::Object& cell) {
  const GridSquare* square = cell.get<GridSquare>();
  const int index = square ? square->getSquareIndex() : -1;
  if (index < 0 || index > 80) return {};
  // Integer division does the work: index 50 is row 5, column 5, and 5 / 3 * 3 + 5 / 3 gives block
  // 4, the middle box.
  const int row = index / 9, column = index % 9;
  return {row, column, row / 3 * 3 + column / 3};
}

void livesWords(const engine::Object& object, engine::AccessState& state) {
  const Lives* lives = object.get<Lives>();
  if (lives == nullptr) return;
  if (lives->no_limit_) {
    state.name = "Mistakes " + std::to_string(lives->error_number_);
    return;
  }
  const int icons = static_cast<int>(lives->error_images.size());
  // Clamped so that the lives left cannot go negative: with 3 icons, 1 mistake leaves 2 lives, and
  // 5 mistakes are said as "Mistakes 3 of 3, no lives left".
  const int shown = std::clamp(lives->error_number_, 0, icons);
  // The hearts are the lives: what is left of them is said as well as what was spent.
  const int left = icons - shown;
  state.name = "Mistakes " + std::to_string(shown) + " of " + std::to_string(icons) + ", " +
               (left == 0 ? std::string("no lives") : std::to_string(left) + (left == 1 ? " life" : " lives")) +
               " left";
}

void notesWords(const engine::Object& toggle, engine::AccessState& state) {
  const engine::Image* image = toggle.get<engine::Image>();
  state.name = (image != nullptr && image->picture() == scenes::palette::kNotesOn) ? "Notes on" : "Notes off";
}

void numberKeyWords(const engine::Object& key, engine::AccessState& state) {
  // Pressed while its number is chosen for number-first entry.
  if (const NumberFirst* first = NumberFirst::instance.get(); first != nullptr && first->chosen() != 0) {
    const NumberButton* button = key.get<NumberButton>();
    state.pressed = button != nullptr && button->value == first->chosen();
  }
  const engine::Object* left = key.findChild(key.name() + "Left");
  const engine::Text* text = left ? left->get<engine::Text>() : nullptr;
  const std::string count = text ? text->text() : std::string();
  // A blank label leaves the name alone; otherwise leading spaces are cut, so " 3" adds ", 3 left"
  // to the name already in the state.
  const size_t from = count.find_first_not_of(' ');
  if (from == std::string::npos) return;
  state.name += ", " + count.substr(from) + " left";
}

void themeWords(const engine::Object& toggle, engine::AccessState& state) {
  if (const ScreenMode* mode = toggle.get<ScreenMode>()) state.pressed = mode->whiteMode;
}

}  // namespace a11y
