// What a screen reader says of the game screen's parts, worked out from the game each time the
// front ends are told about them (engine::Accessible sources).
#pragma once

#include "engine/Accessible.h"

namespace a11y {

// A cell: "Row 1, column 2, 5", "Row 1, column 2, 5, wrong", "Row 1, column 2, 5, placed by a
// hint", "Row 1, column 2, empty" or "Row 1, column 2, empty, notes 1 4".
void cellWords(const engine::Object& cell, engine::AccessState& state);
// A cell's place on the board: row and column from its square index, block its 3 x 3 box.
engine::GridPlace cellPlace(const engine::Object& cell);
// The life icons: "Mistakes 1 of 3".
void livesWords(const engine::Object& lives, engine::AccessState& state);
// The notes toggle, by the picture it shows: "Notes on" or "Notes off".
void notesWords(const engine::Object& toggle, engine::AccessState& state);
// A number key: "Number 5, 3 left" while cells still need it (its child KEY + "Left" says how
// many), else its fixed name.
void numberKeyWords(const engine::Object& key, engine::AccessState& state);
// The look toggle: pressed while the light board shows.
void themeWords(const engine::Object& toggle, engine::AccessState& state);

}  // namespace a11y
