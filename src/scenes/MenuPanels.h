// The main menu's statistics and settings: their two controls beneath the other menu controls,
// and the two panels they open (closed again by their own control or the back key).
#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"

class MenuButtons;

namespace scenes {

struct LevelName {
  std::string key;      // "VeryHard"
  std::string caption;  // "Very Hard"
};

void addStatsAndSettings(engine::Object& mainPanel, engine::Object& root, const engine::Ref<MenuButtons>& menu,
                         const std::vector<LevelName>& levels);

}  // namespace scenes
