// NumberFirst: number-first entry, for filling many cells with one number. With the player's
// number-first setting on (PlayerSettings), a number key tapped while there is no cell to fill
// (none selected, or the selected one locked by a given or correct number) chooses that number:
// the key stays lit and every cell holding the number is highlighted. Each tap on an empty cell
// then enters it, or toggles it as a note in notes mode, until the same key is tapped again (the
// number is let go), another key (that number is chosen), or the number is complete on the board.
// A key tapped with an empty or wrong cell selected and no number chosen fills that cell, as ever.
//
// What the scene sets: board (its children are the cells), numberButtons (the pad), lit (the
// chosen key's colour). The scene places it after the board, so that it hears a tapped cell after
// the board has repainted the selection. With the setting off it does nothing at all.
#pragma once

#include <vector>

#include "board/GridSquare.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class NumberButton;

class NumberFirst : public engine::Component {
 public:
  engine::Ref<engine::Object> board;
  engine::Ref<engine::Object> numberButtons;
  engine::Color lit = engine::Color::green();

  static engine::Ref<NumberFirst> instance;

  // A number key's tap, before it enters anything: true when it chose or let go of a number, and
  // the key then enters nothing.
  static bool keyTapped(NumberButton& key);
  // Lets go of the number chosen, if any (the hint's own taps fill the cells they say).
  static void letGo();
  // The number chosen, 0 for none.
  int chosen() const { return chosen_; }

 protected:
  void onCreate() override;
  void onDisable() override;
  void onStart() override;

 private:
  void onSquareSelected(int square_index);
  bool cellToFill() const;
  void choose(NumberButton& key);
  void release();
  void highlight() const;
  std::vector<GridSquare*> cells() const;

  bool on_ = false;  // the setting, as the screen started
  int chosen_ = 0;
  engine::Ref<NumberButton> key_;
  engine::ColorBlock key_colors_;  // the chosen key's own colours, given back when it is let go
};
