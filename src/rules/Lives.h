// Lives: counts the player's wrong entries, shows one error icon for each, and ends the game when
// no life is left (raises GameOver, then shows the game-over panel). The number of lives is the
// number of icons the scene gives; a continued game restores its count from the saved-game file.
//
// With no limit on mistakes (PlayerSettings) wrong entries are still counted, and saved, but
// none ends the game: the icons and their slots stay hidden and a label shows the count.
//
// A later Lives replaces the earlier one: the newest is always `instance`.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class Lives : public engine::Component {
 public:
  // Gives every life back and hides the icons. The game-over panel and the pause flag are left
  // to the control that calls it. The mistakes given back stay counted in the play record
  // (save/PlayRecord.h), as does a game over.
  void ResetLives();
  // The count of the current `instance`, whichever Lives it is asked on.
  int getErrorNumbers() const;

  // Icon i stands for the (i+1)-th wrong entry; all hidden when the scene starts.
  std::vector<engine::Ref<engine::Object>> error_images;
  engine::Ref<engine::Object> game_over_popup;
  // The slots a life stands in while it is there, and the count shown instead with no limit.
  std::vector<engine::Ref<engine::Object>> life_slots;
  engine::Ref<engine::Text> mistake_count;
  int lives_ = 0;
  int error_number_ = 0;
  bool no_limit_ = false;  // taken from the settings when the game screen starts
  static engine::Ref<Lives> instance;

 protected:
  void onCreate() override;
  void onEnable() override;
  void onStart() override;
  void onDisable() override;

 private:
  void wrongNumber();
  void checkForGameOver();
  void showCount();
};
