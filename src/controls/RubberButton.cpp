/*
 * Passes a tap on as the bus's clear event, naming no cell.
 */
#include "controls/RubberButton.h"

#include "game/events/GameEvents.h"

void RubberButton::onPointerClick() { GameEvents::OnClearNumberMethod(); }
