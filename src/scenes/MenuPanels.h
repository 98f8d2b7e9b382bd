// The main menu's panels: how each opens and closes back to the main panel, and the statistics
// and settings with their two controls beneath the other menu controls (closed again by their own
// control or the back key).
#pragma once

#include "engine/Button.h"
#include "engine/Object.h"
#include "engine/Ref.h"

class MenuButtons;
class MenuLook;

namespace scenes {

// Opens a panel as every menu panel opens, and closes it back to the main panel.
void bindPanel(engine::Button& open, engine::Button& close, engine::Object& panel, engine::Object& mainPanel,
               const engine::Ref<MenuButtons>& menu);

// The statistics panel has a column for each level of the game's table of levels; a change of the
// board look in the settings shows at once in `look`.
void addStatsAndSettings(engine::Object& mainPanel, engine::Object& root, const engine::Ref<MenuButtons>& menu,
                         const engine::Ref<MenuLook>& look);

}  // namespace scenes
