// Statistics through the real scenes, played by taps: what each way a game ends leaves on the
// statistics panel, the win panel's new game, reset, a restart, and a damaged statistics file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "TestHost.h"
#include "engine/Accessible.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/settings/GameSettings.h"
#include "save/Config.h"
#include "save/PlayerSettings.h"
#include "save/SaveKit.h"
#include "save/Stats.h"
#include "scenes/GameScenes.h"
#include "scenes/StatsKit.h"

namespace {

// A file that cannot be opened reads as an empty string, just like an empty file, so a caller that
// compares two reads has to check first that there was something to read.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class StatsFlow : public StatsSceneFixture {
 protected:
  StatsFlow() : StatsSceneFixture(7) {}

  std::string dialogName(const std::string& panel) { return find(panel).get<engine::Accessible>()->state().name; }

  // A game of the level won by taps after `seconds` of play, left through the win panel's exi
  void winGame(const std::string& level, float seconds) {
    startGame(level);
    engine.runFrame(seconds);
    solve();
    ASSERT_TRUE(visible("WinPanel"));
    EXPECT_EQ(dialogName("WinPanel"), "You won");
    tap("WinExit");
  }
};

}  // namespace

TEST_F(StatsFlow, WhatEachEndingLeavesOnThePanel) {
  struct Case {
    const char* name;
    std::function<void()> play;
    std::map<std::string, std::string> easy;
  } cases[] = {
      {"a win", [this] { winGame("Easy", 12); }, figures("1", "1", "00:00:12", "00:00:12", "1")},
      {"a win, then game over, keep playing and the board solved: played, not won, no time, the "
       "streak broken",
       [this] {
         winGame("Easy", 12);
         startGame("Easy");
         engine.runFrame(20);
         loseAllLives();
         EXPECT_TRUE(visible("GameOverPanel"));
         tap("GameOverContinue");
         solve();
         EXPECT_TRUE(visible("WinPanel"));
         EXPECT_EQ(text("WinBest"), "Solved after game over");
         EXPECT_EQ(dialogName("WinPanel"), "Solved after game over") << "no \"You won\" for a lost game";
         EXPECT_EQ(text("WinMistakes"), "Mistakes: 3") << "the mistakes before the lives came back count";
         tap("WinExit");
       },
       figures("2", "1", "00:00:12", "00:00:12", "0")},
      {"game over, keep playing, left, continued and solved: still no win",
       [this] {
         startGame("Easy");
         loseAllLives();
         tap("GameOverContinue");
         tap("Menu");
         tap("Continue");
         EXPECT_EQ(engine.activeSceneName(), "GameScene");
         solve();
         EXPECT_EQ(text("WinBest"), "Solved after game over");
         EXPECT_EQ(text("WinMistakes"), "Mistakes: 3");
         tap("WinExit");
       },
       figures("1", "0", " ", " ", "0")},
      {"a win, then a new game over an unfinished one",
       [this] {
         winGame("Easy", 12);
         startGame("Easy");
         tap("Menu");
         startGame("Easy");
         tap("Menu");
       },
       figures("3", "1", "00:00:12", "00:00:12", "0")},
      {"a continued game won",
       [this] {
         startGame("Easy");
         engine.runFrame(30);
         tap("Menu");
         tap("Continue");
         EXPECT_EQ(engine.activeSceneName(), "GameScene");
         engine.runFrame(5);
         solve();
         tap("WinExit");
       },
       figures("1", "1", "00:00:35", "00:00:35", "1")},
      {"nothing played yet", [] {}, figures("0", "0", " ", " ", "0")},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir_ / stats::kFileName);
    std::filesystem::remove(savedGame());
    engine.loadScene("MainMenu");
    c.play();
    EXPECT_EQ(statsOf("Easy"), c.easy) << c.name;
    EXPECT_EQ(statsOf("Medium"), figures("0", "0", " ", " ", "0")) << c.name;
  }
}

TEST_F(StatsFlow, TheWinPanelTellsTheTimeAgainstTheBest) {
  startGame("Hard");
  engine.runFrame(40);
  solve();
  EXPECT_EQ(text("WinBest"), "Best 00:00:40") << "a first win beats no best: it shows its time";
  EXPECT_EQ(text("WinMistakes"), "Mistakes: 0");
  EXPECT_EQ(text("WinHints"), "Hints: 0");
  tap("WinExit");
  startGame("Hard");
  engine.runFrame(50);
  solve();
  EXPECT_EQ(text("WinBest"), "Best 00:00:40");
  tap("WinExit");
  startGame("Hard");
  engine.runFrame(39.5f);
  solve();
  EXPECT_EQ(text("WinBest"), "New best");
}

TEST_F(StatsFlow, NewGameFromTheWinPanelEndsTheWonGameAndDealsAnotherOfTheLevel) {
  startGame("Medium");
  engine.runFrame(3);
  solve();
  tap("Pause");  // the win panel is in front: nothing behind it may be reached
  // Had the tap reached the pause control behind the panel, the pause flag would now be set.
  EXPECT_FALSE(GameSettings::Instance->getPaused());
  engine::Log::clear();
  tap("WinNewGame");

  EXPECT_EQ(engine.activeSceneName(), "GameScene");
  EXPECT_FALSE(std::filesystem::exists(savedGame())) << "the won game is deleted, as the exit deletes it";
  EXPECT_FALSE(visible("WinPanel"));
  EXPECT_EQ(text("Difficulty"), "Medium");
  EXPECT_EQ(text("Clock"), "00:00:00");
  // This is an ASSERT because the index is used below: a negative one cast to `size_t` would
  // become huge and make `at` throw.
  const int second = selectedIndex();
  ASSERT_GE(second, 0) << "a new puzzle was drawn";
  // A board with an empty cell cannot be the solved one left over from the won game.
  EXPECT_GE(firstEmptyCell(), 0);
  const auto& puzzle = SudokuData::Instance->sudoku_game.at("Medium").at(static_cast<size_t>(second));
  // All 81 cells must match the unsolved puzzle of the drawn index, which shows that neither the
  // old digits nor a saved board were carried over.
  for (int i = 0; i < 81; ++i) ASSERT_EQ(cell(i).getNumber(), puzzle.unsolved_data->at(i)) << i;
  // Neither flag may outlast the change of game, or the new one would start as an exit after a win
  // or as a continued game.
  EXPECT_FALSE(GameSettings::Instance->getExitAfterWon());
  EXPECT_FALSE(GameSettings::Instance->getContinuePreviousGame());

  // The new game plays and is saved like any other.
  engine.runFrame(2);
  tap("Menu");
  EXPECT_TRUE(std::filesystem::exists(savedGame()));
  // The second game counts as played as soon as it has been started and left, but its 2 seconds
  // touch neither best nor average. The streak stays 1, since an unfinished game has not ended it.
  EXPECT_EQ(statsOf("Medium"), figures("2", "1", "00:00:03", "00:00:03", "1"));
}

// The reset is tried three ways: cancelled, left unanswered by closing the panel, and confirmed.
// Only the last may change the figures.
TEST_F(StatsFlow, ResetAsksFirst) {
  winGame("Easy", 12);
  tap("Stats");
  tap("StatsReset");
  EXPECT_TRUE(visible("StatsResetQuestion"));
  tap("StatsResetCancel");
  EXPECT_FALSE(visible("StatsResetQuestion"));
  EXPECT_EQ(text("StatsEasyWon"), "1");

  tap("StatsReset");
  engine.pressKey(engine::Key::Escape);
  // The key press needs a frame after it before its effect can be checked.
  engine.runFrame(0.1f);
  EXPECT_FALSE(visible("StatsPanel")) << "back closes the panel, question and all";
  EXPECT_TRUE(visible("MainPanel"));
  tap("Stats");
  EXPECT_FALSE(visible("StatsResetQuestion")) << "an unanswered question is not asked again";
  tap("StatsReset");
  tap("StatsResetConfirm");
  EXPECT_FALSE(visible("StatsResetQuestion"));
  EXPECT_EQ(text("StatsEasyPlayed"), "0");
  // With no win there is no best time, and the label holds a single space rather than 00:00:00.
  EXPECT_EQ(text("StatsEasyBest"), " ");
  tap("StatsClose");
  EXPECT_EQ(statsOf("Easy"), figures("0", "0", " ", " ", "0"));
}

TEST_F(StatsFlow, StatisticsSurviveARestart) {
  winGame("VeryHard", 65);
  engine.quit();
  {
    TestHost nextHost;
    ::engine::Engine next{nextHost};
    next.setPersistentDataPath(dir_.string());
    Config::resetPathForTests();
    registerGameScenes(next);
    next.loadScene("MainMenu");
    auto tapIn = [&](const std::string& name) {
      ::engine::Rect r = next.find(name)->screenRect();
      next.tapAt(r.x, r.y);
    };
    tapIn("Stats");
    EXPECT_EQ(next.find("StatsVeryHardPlayed")->get<::engine::Text>()->text(), "1");
    EXPECT_EQ(next.find("StatsVeryHardBest")->get<::engine::Text>()->text(), "00:01:05");
    next.quit();
  }
}

TEST_F(StatsFlow, ADamagedStatisticsFileIsMovedAsideAndTheGamePlaysOn) {
  startGame("Easy");
  engine.runFrame(4);
  tap("Menu");
  const std::string saved = slurp(savedGame());
  ASSERT_FALSE(saved.empty());
  const std::string damaged = "sudoku-statistics 1\nlevel Easy played two\n";
  std::ofstream(dir_ / stats::kFileName, std::ios::binary | std::ios::trunc) << damaged;
  engine::Log::clear();

  engine.loadScene("MainMenu");
  EXPECT_EQ(statsOf("Easy"), figures("0", "0", " ", " ", "0"));
  EXPECT_EQ(slurp(savekit::newestAside(dir_, stats::kFileName)), damaged);
  int lines = 0;
  for (const auto& line : engine::Log::lines()) lines += line.text.find("Statistics file") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(slurp(savedGame()), saved) << "the saved game is never touched";
  EXPECT_TRUE(find("Continue").get<engine::Button>()->interactable());

  tap("Continue");
  solve();
  EXPECT_TRUE(visible("WinPanel"));
  tap("WinExit");
  EXPECT_EQ(statsOf("Easy"), figures("1", "1", "00:00:04", "00:00:04", "1"));
}

TEST_F(StatsFlow, AGameSentToTheBackgroundIsCountedThoughTheAppMayNeverComeBack) {
  startGame("Hard");
  EXPECT_FALSE(std::filesystem::exists(dir_ / stats::kFileName)) << "a drawn game costs no write of its own";
  // Going to the background has to write the figures by itself, since nothing is certain to run
  // afterwards.
  engine.applicationPaused(true);
  const stats::Stats kept = stats::load();
  EXPECT_EQ(kept.of("Hard").played, 1);
  // `open` names the level of the game still in progress.
  EXPECT_EQ(kept.open, "Hard");
  engine.applicationPaused(false);
  tap("Menu");
  EXPECT_EQ(stats::load().of("Hard").played, 1) << "counted once";
}

// Files the game cannot read (the store refuses them, which holds for a run as root as well) are
// left exactly as they were by a whole game, its win and a change of a setting: the game plays
// with the defaults and says so, and no write reaches either file.
TEST_F(StatsFlow, UnreadableStatisticsAndSettingsFilesAreLeftUntouchedByAGame) {
  auto store = std::make_shared<savekit::WatchedStore>();
  host.setFileStore(store);
  const std::string five_games = "sudoku-statistics 1\nlevel Easy played 5 won 5 streak 5 best 10 total 50\n";
  const std::string quiet = "sudoku-settings 1\nsound off\n";
  std::ofstream(dir_ / stats::kFileName, std::ios::binary) << five_games;
  std::ofstream(dir_ / PlayerSettings::kFileName, std::ios::binary) << quiet;
  store->unreadable = {stats::kFileName, PlayerSettings::kFileName};
  engine::Log::clear();

  winGame("Easy", 12);
  tap("Settings");
  tap("VibrateToggle");
  tap("SettingsClose");
  EXPECT_EQ(slurp(dir_ / stats::kFileName), five_games);
  EXPECT_EQ(slurp(dir_ / PlayerSettings::kFileName), quiet);
  EXPECT_EQ(store->writes[stats::kFileName], 0);
  EXPECT_EQ(store->writes[PlayerSettings::kFileName], 0);
  int said = 0;
  for (const auto& line : engine::Log::lines()) said += line.text.find("never written over") != std::string::npos;
  EXPECT_GE(said, 2) << "the log tells of the writes refused";
  EXPECT_FALSE(std::filesystem::exists(savedGame())) << "the won game itself is finished as ever";

  // Readable again: the next change starts from what the file holds (sound off) and is kept.
  store->unreadable.clear();
  tap("Settings");
  tap("HighlightEqualToggle");
  tap("SettingsClose");
  const std::string settings = slurp(dir_ / PlayerSettings::kFileName);
  EXPECT_NE(settings.find("sound off\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("highlight-equal on\n"), std::string::npos) << settings;
  host.setFileStore(nullptr);
}
