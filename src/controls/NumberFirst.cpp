/*
 * Keeps a number key chosen so that later cell taps enter its number. keyTapped decides whether a
 * key tap is left to enter its number or changes the choice; onSquareSelected enters the chosen
 * number into a tapped empty cell through CellHooks. Both repaint the cells' number labels once
 * they have acted on a choice. chosen_ and key_ are set and cleared together.
 */
#include "controls/NumberFirst.h"

#include "board/CellHooks.h"
#include "controls/NumberButton.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "game/events/GameEvents.h"
#include "save/PlayerSettings.h"

engine::Ref<NumberFirst> NumberFirst::instance;

void NumberFirst::onCreate() { instance = this; }

void NumberFirst::onStart() {
  // With the setting off it never listens: the board's taps go as they always have.
  on_ = PlayerSettings::isOn(PlayerSettings::NUMBER_FIRST);
  if (on_) {
    GameEvents::OnSquareSelected.subscribe(GameEvents::SquareSelected::bind<&NumberFirst::onSquareSelected>(this));
  }
}

void NumberFirst::onDisable() {
  if (!on_) return;
  GameEvents::OnSquareSelected.unsubscribe(GameEvents::SquareSelected::bind<&NumberFirst::onSquareSelected>(this));
  on_ = false;
}

bool NumberFirst::keyTapped(NumberButton& key) {
  NumberFirst* self = instance.get();
  if (self == nullptr || !self->on_) return false;
  // While a number is chosen, a key tap does not fill the selected cell, even an empty one: it
  // only changes the choice.
  if (self->chosen_ == 0 && self->cellToFill()) return false;
  // Compared before release() zeroes chosen_: with 5 chosen, key 5 ends the choice and key 7
  // replaces it.
  const bool same = self->chosen_ == key.value;
  self->release();
  if (!same) self->choose(key);
  self->highlight();
  return true;
}

void NumberFirst::letGo() {
  if (NumberFirst* self = instance.get()) self->release();
}

std::vector<GridSquare*> NumberFirst::cells() const {
  std::vector<GridSquare*> out;
  if (const engine::Object* b = board.get()) {
    for (size_t i = 0; i < b->childCount(); ++i) {
      if (GridSquare* cell = b->child(i)->get<GridSquare>()) out.push_back(cell);
    }
  }
  return out;
}

bool NumberFirst::cellToFill() const {
  for (const GridSquare* cell : cells()) {
    if (cell->isSelected()) return cell->getNumber() == 0 || cell->hasError();
  }
  return false;
}

void NumberFirst::choose(NumberButton& key) {
  chosen_ = key.value;
  key_ = &key;
  // The key must show its own colours at this point, or the lit ones would be saved as its own.
  key_colors_ = key.colors();
  engine::ColorBlock colors = key_colors_;
  colors.normalColor = lit;
  colors.highlightedColor = lit;
  colors.selectedColor = lit;
  key.setColors(colors);
}

void NumberFirst::release() {
  if (NumberButton* key = key_.get(); key != nullptr && key->isEnabled()) key->setColors(key_colors_);
  key_ = nullptr;
  chosen_ = 0;
}

void NumberFirst::highlight() const {
  for (GridSquare* cell : cells()) {
    // Empty cells hold 0, so without the first test they would count as matches when nothing is
    // chosen.
    const bool holds = chosen_ != 0 && cell->getNumber() == chosen_;
    cell->numberTextLabel().setColor(holds ? engine::Color::green() : engine::Color::white());
  }
}

void NumberFirst::onSquareSelected(int square_index) {
  if (chosen_ == 0) return;
  bool empty = false;
  for (const GridSquare* cell : cells()) {
    if (cell->getSquareIndex() == square_index) empty = cell->getNumber() == 0;
  }
  if (empty) {
    // The tapped cell is the selected one by now: it takes the number as a key tap would give it.
    CellHooks::numberKey(chosen_);
    NumberButton* key = key_.get();
    if (key != nullptr) {
      // A key switched off grey keeps its grey: it is let go without its old colours.
      const engine::ColorBlock own = key_colors_;
      // Put back before checkFinished(), which greys only the normal colour: the highlighted and
      // selected colours would otherwise stay lit.
      key->setColors(own);
      if (key->checkFinished()) {
        key_ = nullptr;
        chosen_ = 0;
      } else {
        choose(*key);
      }
    }
  }
  highlight();
}
