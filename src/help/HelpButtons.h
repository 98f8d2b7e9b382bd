// The controls of the player's helpers: each tap asks the game screen's PlayHelp.
#pragma once

#include "engine/Selectable.h"

// Hint: the first tap nudges towards the next step, the second shows its reason on the board, the
// third makes the move.
class HintButton : public engine::Selectable {
 public:
  void onPointerClick() override;
};

// AutoNotes: fills every empty cell's notes with its candidates; a second tap takes it back.
class AutoNotesButton : public engine::Selectable {
 public:
  void onPointerClick() override;
};

// Undo: takes back the last change of notes, erasure or wrong number.
class UndoButton : public engine::Selectable {
 public:
  void onPointerClick() override;
};

// Redo: takes back the last Undo.
class RedoButton : public engine::Selectable {
 public:
  void onPointerClick() override;
};
