// The main menu's statistics and settings: their two controls beneath the other menu controls,
// and the two panels they open (closed again by their own control or the back key).
#pragma once

#include "engine/Object.h"
#include "engine/Ref.h"

class MenuButtons;

namespace scenes {

// The statistics panel has a column for each level of the game's table of levels.
void addStatsAndSettings(engine::Object& mainPanel, engine::Object& root, const engine::Ref<MenuButtons>& menu);

}  // namespace scenes
