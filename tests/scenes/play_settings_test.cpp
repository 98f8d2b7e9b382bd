// The settings that change how a game plays, through the real scenes: no limit on mistakes, the
// hidden clock, number-first entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/settings/GameSettings.h"
#include "rules/Clock.h"
#include "save/Stats.h"
#include "scenes/StatsKit.h"

namespace {

class PlaySettings : public StatsSceneFixture {
 protected:
  PlaySettings() : StatsSceneFixture(5) {}

  void flip(const std::string& control) {
    engine.loadScene("MainMenu");
    tap("Settings");
    tap(control);
    tap("SettingsClose");
  }
  // A wrong number into each of the first `count` empty cells.
  void wrongIntoEmptyCells(int count) {
    for (int k = 0; k < count; ++k) {
      const int i = firstEmptyCell();
      enter(i, cell(i).getCorrectNumber() % 9 + 1);
    }
  }
  std::string file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

}  // namespace

TEST_F(PlaySettings, NoLimitCountsTheFourthMistakeAndNeverEndsTheGame) {
  flip("SettingMistakes");
  startGame("Easy");
  EXPECT_TRUE(visible("MistakeCount"));
  EXPECT_EQ(text("MistakeCount"), "Mistakes: 0");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(visible("Slot" + std::to_string(i))) << "no lives to lose";
  wrongIntoEmptyCells(4);
  EXPECT_EQ(text("MistakeCount"), "Mistakes: 4");
  EXPECT_FALSE(visible("GameOverPanel"));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(visible("Life" + std::to_string(i)));
  EXPECT_FALSE(GameSettings::Instance->getPaused()) << "the clock runs on";
  const float before = Clock::instance->delta_time;
  engine.runFrame(2);
  EXPECT_GT(Clock::instance->delta_time, before);

  // The count is saved and comes back with the game.
  tap("Menu");
  EXPECT_NE(file(savedGame()).find("#errors:4\n"), std::string::npos);
  tap("Continue");
  EXPECT_EQ(text("MistakeCount"), "Mistakes: 4");
  wrongIntoEmptyCells(1);
  EXPECT_EQ(text("MistakeCount"), "Mistakes: 5");
  EXPECT_FALSE(visible("GameOverPanel"));
}

TEST_F(PlaySettings, ThreeLivesIsTheGameAsItWasAndAContinuedNoLimitGameEndsAtItsNextMistake) {
  startGame("Easy");
  EXPECT_FALSE(visible("MistakeCount"));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(visible("Slot" + std::to_string(i)));
  wrongIntoEmptyCells(3);
  EXPECT_TRUE(visible("GameOverPanel"));
  tap("GameOverToMenu");

  // Four mistakes made with no limit, continued with three lives: more than the lives there are.
  flip("SettingMistakes");
  startGame("Medium");
  wrongIntoEmptyCells(4);
  tap("Menu");
  flip("SettingMistakes");
  tap("Continue");
  EXPECT_FALSE(visible("MistakeCount"));
  EXPECT_FALSE(visible("GameOverPanel"));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(visible("Life" + std::to_string(i)));
  wrongIntoEmptyCells(1);
  EXPECT_TRUE(visible("GameOverPanel"));
}

TEST_F(PlaySettings, NoLimitGamesAreCountedApartWithBestTimesOfTheirOwn) {
  // A three-lives win in 40 s.
  startGame("Hard");
  engine.runFrame(40);
  solve();
  tap("WinExit");
  // A no-limit game with mistakes, won in 30 s: a new best of its own mode only.
  flip("SettingMistakes");
  startGame("Hard");
  engine.runFrame(30);
  wrongIntoEmptyCells(5);
  solve();
  EXPECT_EQ(text("WinBest"), "New best");
  tap("WinExit");
  startGame("Hard");
  engine.runFrame(50);
  solve();
  EXPECT_EQ(text("WinBest"), "Best 00:00:30");
  tap("WinExit");

  engine.loadScene("MainMenu");
  tap("Stats");
  EXPECT_EQ(text("StatsMode"), "No limit games");
  tap("StatsClose");
  EXPECT_EQ(statsOf("Hard"), figures("2", "2", "00:00:30", "00:00:40", "2"));
  flip("SettingMistakes");
  EXPECT_EQ(statsOf("Hard"), figures("1", "1", "00:00:40", "00:00:40", "1"));
  engine.loadScene("MainMenu");
  tap("Stats");
  EXPECT_EQ(text("StatsMode"), " ");
  tap("StatsClose");

  // The no-limit figures stand in the file under a key of their own.
  const std::string kept = file(dir_ / stats::kFileName);
  EXPECT_NE(kept.find("level HardNoLimit played 2 won 2 streak 2 best 30000 total 80000\n"), std::string::npos) << kept;
}

TEST_F(PlaySettings, AHiddenClockCountsTheTimeForTheSavedGameTheStatisticsAndThePanels) {
  flip("SettingClock");
  startGame("Easy");
  engine.runFrame(61);
  EXPECT_EQ(text("Clock"), " ") << "nothing shown";
  tap("Pause");
  EXPECT_EQ(text("PauseTime"), "00:01:01");
  tap("Resume");
  tap("Menu");
  EXPECT_NE(file(savedGame()).find("#time:61\n"), std::string::npos) << file(savedGame());
  tap("Continue");
  EXPECT_EQ(text("Clock"), " ");
  engine.runFrame(9);
  EXPECT_EQ(text("Clock"), " ");
  solve();
  EXPECT_EQ(text("WinTime"), "00:01:10");
  tap("WinExit");
  EXPECT_EQ(statsOf("Easy"), figures("1", "1", "00:01:10", "00:01:10", "1"));

  // Shown again, the next game's clock is there from its first frame.
  flip("SettingClock");
  startGame("Easy");
  engine.runFrame(1);
  EXPECT_EQ(text("Clock"), "00:00:01");
}
