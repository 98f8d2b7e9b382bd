/*
 * Hands a tap on to CellHooks without picking a cell itself.
 */
#include "controls/RubberButton.h"

#include "board/CellHooks.h"

void RubberButton::onPointerClick() { CellHooks::eraser(); }
