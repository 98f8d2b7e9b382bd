// The panels of the game scene show the play time by copying the clock label's current text.
#pragma once

#include "engine/Ref.h"
#include "engine/Text.h"

// Sets `label` to the text the game clock shows now.
void copyClockText(const engine::Ref<engine::Text>& label);
