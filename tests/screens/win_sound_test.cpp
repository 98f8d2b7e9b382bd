// The win's own sound: once at the win, on top of the last click, and never with the sound off.
#include <gtest/gtest.h>

#include <string>

#include "engine/Text.h"
#include "game/events/GameEvents.h"
#include "scenes/SceneFixture.h"

namespace {

class WinSoundTest : public SceneFixture {
 protected:
  WinSoundTest() : SceneFixture(7) {}

  // Plays a new game of Easy to its end by taps.
  void winByTaps() {
    const SudokuData::SudokuBoardData game = startGame("Easy");
    const std::vector<int>& solution = *game.solved_data;
    for (int i = 0; i < 81; ++i) {
      if ((*game.unsolved_data)[static_cast<size_t>(i)] != 0) continue;
      tap("Cell" + std::to_string(i));
      tap("Key" + std::to_string(solution[static_cast<size_t>(i)]));
    }
    ASSERT_TRUE(visible("WinPanel"));
  }
  int played(const std::string& clip) const {
    int n = 0;
    for (const auto& sound : engine.playedSounds()) n += sound.clip == clip;
    return n;
  }
};

}  // namespace

TEST_F(WinSoundTest, TheWinSoundsOnceOnTopOfTheLastClick) {
  winByTaps();
  EXPECT_EQ(played("win"), 1);
  ASSERT_FALSE(engine.playedSounds().empty());
  EXPECT_EQ(engine.playedSounds().back().clip, "win") << "after the click of the winning key";
  GameEvents::OnBoardCompletedMethod();  // the full board told again
  EXPECT_EQ(played("win"), 1);
}

TEST_F(WinSoundTest, WithTheSoundOffTheWinIsSilent) {
  engine.loadScene("MainMenu");
  tap("Settings");
  tap("SoundToggle");
  tap("SettingsClose");
  ASSERT_EQ(text("SoundToggleState"), "Off");
  winByTaps();
  EXPECT_EQ(played("win"), 0);
}
