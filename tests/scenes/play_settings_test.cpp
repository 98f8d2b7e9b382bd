// The settings that change how a game plays, through the real scenes: no limit on mistakes, the
// hidden clock, number-first entry.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "controls/NumberButton.h"
#include "engine/Image.h"
#include "game/settings/GameSettings.h"
#include "rules/Clock.h"
#include "save/Stats.h"
#include "scenes/Palette.h"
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
  // A no-limit game with mistakes, won in 30 s: the first win of its own mode, whose best it is
  // (faster than the three-lives best, which it does not beat: that is another mode).
  flip("SettingMistakes");
  startGame("Hard");
  engine.runFrame(30);
  wrongIntoEmptyCells(5);
  solve();
  EXPECT_EQ(text("WinBest"), "Best 00:00:30");
  EXPECT_EQ(text("WinMistakes"), "Mistakes: 5");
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

namespace {

class NumberFirstFlow : public PlaySettings {
 protected:
  // The empty cells whose solution is `number` (any, for 0), in board order.
  std::vector<int> emptyCellsOf(int number) {
    std::vector<int> out;
    for (int i = 0; i < 81; ++i) {
      if (cell(i).getNumber() == 0 && (number == 0 || cell(i).getCorrectNumber() == number)) out.push_back(i);
    }
    return out;
  }
  bool keyLit(int number) {
    return find("Key" + std::to_string(number)).get<NumberButton>()->colors().normalColor == scenes::palette::kPrimary;
  }
  bool labelGreen(int i) {
    return cell(i).gameObject().findChild("NumberText")->get<::engine::Text>()->color() == ::engine::Color::green();
  }
  // A number with at least `count` empty cells to take it.
  int numberWithEmptyCells(size_t count) {
    for (int n = 1; n <= 9; ++n) {
      if (emptyCellsOf(n).size() >= count) return n;
    }
    return 0;
  }
};

}  // namespace

TEST_F(NumberFirstFlow, OneKeyFillsThreeCellsThenAnotherKeyTakesOver) {
  flip("SettingNumberFirst");
  startGame("Easy");
  const int n = numberWithEmptyCells(3);
  ASSERT_NE(n, 0);
  const std::vector<int> targets = emptyCellsOf(n);
  tap("Key" + std::to_string(n));
  EXPECT_TRUE(keyLit(n));
  for (int i = 0; i < 81; ++i) ASSERT_EQ(labelGreen(i), cell(i).getNumber() == n) << i;
  for (int k = 0; k < 3; ++k) tap("Cell" + std::to_string(targets[k]));
  for (int k = 0; k < 3; ++k) EXPECT_EQ(cell(targets[k]).getNumber(), n) << targets[k];
  EXPECT_TRUE(keyLit(n)) << "still chosen";
  for (int i = 0; i < 81; ++i) ASSERT_EQ(labelGreen(i), cell(i).getNumber() == n) << i;

  // Another key: its number now, in notes mode a note (in a cell where it cannot clash).
  int m = n % 9 + 1;
  while (emptyCellsOf(m).empty()) m = m % 9 + 1;
  tap("Key" + std::to_string(m));
  EXPECT_FALSE(keyLit(n));
  EXPECT_TRUE(keyLit(m));
  tap("Notes");
  const int empty = emptyCellsOf(m).front();
  tap("Cell" + std::to_string(empty));
  EXPECT_EQ(cell(empty).getNumber(), 0);
  EXPECT_EQ((cell(empty).getNoteBits() >> (m - 1)) & 1u, 1u);
  tap("Cell" + std::to_string(empty));
  EXPECT_EQ(cell(empty).getNoteBits(), 0u) << "a second tap takes the note away";
  tap("Notes");

  // The same key again lets go; the cell tapped last is empty, so the keys fill it again.
  tap("Key" + std::to_string(m));
  EXPECT_FALSE(keyLit(m));
  tap("Cell" + std::to_string(empty));
  tap("Key" + std::to_string(cell(empty).getCorrectNumber()));
  EXPECT_EQ(cell(empty).getNumber(), cell(empty).getCorrectNumber());
  for (int k = 1; k <= 9; ++k) EXPECT_FALSE(keyLit(k)) << k;
}

TEST_F(NumberFirstFlow, ALockedCellSelectedLeavesTheKeysToChooseAndAFinishedNumberIsLetGo) {
  flip("SettingNumberFirst");
  startGame("Easy");
  // Cell-first as ever: an empty cell selected takes the key's number.
  const int first = firstEmptyCell();
  enter(first, cell(first).getCorrectNumber());
  EXPECT_EQ(cell(first).getNumber(), cell(first).getCorrectNumber());
  // That cell is locked now: the next key chooses its number, and fills every cell it still needs.
  const int n = cell(first).getCorrectNumber();
  tap("Key" + std::to_string(n));
  EXPECT_TRUE(keyLit(n));
  for (int i : emptyCellsOf(n)) tap("Cell" + std::to_string(i));
  EXPECT_TRUE(emptyCellsOf(n).empty());
  EXPECT_FALSE(find("Key" + std::to_string(n)).get<NumberButton>()->isEnabled()) << "complete: switched off";
  EXPECT_EQ(find("Key" + std::to_string(n)).get<NumberButton>()->colors().normalColor, ::engine::Color::grey());
  // Let go with it: the next empty cell tapped is only selected.
  const int next = firstEmptyCell();
  tap("Cell" + std::to_string(next));
  EXPECT_EQ(cell(next).getNumber(), 0);
}

TEST_F(NumberFirstFlow, OffByDefaultAKeyWithNoCellSelectedEntersNothing) {
  startGame("Easy");
  tap("Key5");
  EXPECT_FALSE(keyLit(5));
  const int empty = firstEmptyCell();
  tap("Cell" + std::to_string(empty));
  EXPECT_EQ(cell(empty).getNumber(), 0);
}

TEST_F(NumberFirstFlow, AHintAppliedFillsItsOwnCellNotWithTheNumberChosen) {
  flip("SettingNumberFirst");
  startGame("Easy");
  const int n = numberWithEmptyCells(1);
  tap("Key" + std::to_string(n));
  ASSERT_TRUE(keyLit(n));
  const size_t emptyBefore = emptyCellsOf(0).size();
  tap("Hint");
  tap("Hint");
  tap("Hint");  // the nudge, the reason, the move
  EXPECT_FALSE(keyLit(n));
  EXPECT_EQ(emptyCellsOf(0).size(), emptyBefore - 1) << "an easy game's first hint places a number";
  for (int i = 0; i < 81; ++i) {
    if (cell(i).getNumber() != 0) {
      EXPECT_EQ(cell(i).getNumber(), cell(i).getCorrectNumber()) << i;
    }
  }
}

namespace {

// One short game, the same moves whatever the puzzle, and what the player meets in it.
class SettingsTable : public PlaySettings {
 protected:
  std::map<std::string, std::string> probe() {
    std::map<std::string, std::string> seen;
    startGame("Easy");
    seen["board look"] = find("BoardPanel").get<::engine::Image>()->picture();
    engine.runFrame(2);
    seen["clock"] = text("Clock");
    int given = 0;
    while (cell(given).getNumber() == 0) ++given;
    tap("Cell" + std::to_string(given));
    int green = 0;
    for (int i = 0; i < 81; ++i) {
      green += cell(i).gameObject().findChild("NumberText")->get<::engine::Text>()->color() == ::engine::Color::green();
    }
    seen["equal numbers greened on a tap"] = green > 1 ? "yes" : "no";
    const std::string key = "Key" + std::to_string(cell(given).getNumber());
    tap(key);
    const bool lit = find(key).get<NumberButton>()->colors().normalColor == scenes::palette::kPrimary;
    seen["a key with no cell to fill"] = lit ? "chooses its number" : "does nothing";
    if (lit) tap(key);
    size_t sounds = engine.playedSounds().size();
    const int empty = firstEmptyCell();
    enter(empty, cell(empty).getCorrectNumber());
    seen["clicks for a number"] = std::to_string(engine.playedSounds().size() - sounds);
    const size_t vibrations = engine.vibrations().size();
    wrongIntoEmptyCells(1);
    seen["vibrations for a mistake"] = std::to_string(engine.vibrations().size() - vibrations);
    wrongIntoEmptyCells(2);
    seen["three mistakes"] = visible("GameOverPanel") ? "game over" : "play on";
    seen["time counted"] = std::to_string(std::lround(Clock::instance->delta_time));
    // Left as a player leaves, which clears the pause a game over set.
    tap(visible("GameOverPanel") ? "GameOverToMenu" : "Menu");
    return seen;
  }
  // The control stepped until it shows its first choice again.
  void backToDefault(const std::string& control, const std::string& first) {
    engine.loadScene("MainMenu");
    tap("Settings");
    for (int i = 0; i < 10 && text(control + "State") != first; ++i) tap(control);
    tap("SettingsClose");
  }
};

}  // namespace

// Each setting changes what it says and nothing else; at their defaults the game is as it was.
TEST_F(SettingsTable, EachSettingChangesWhatItSaysAndNothingElse) {
  const std::map<std::string, std::string> plain = probe();
  EXPECT_EQ(plain, (std::map<std::string, std::string>{{"board look", "board-black"},
                                                       {"clock", "00:00:02"},
                                                       {"equal numbers greened on a tap", "no"},
                                                       {"a key with no cell to fill", "does nothing"},
                                                       {"clicks for a number", "1"},
                                                       {"vibrations for a mistake", "1"},
                                                       {"three mistakes", "game over"},
                                                       {"time counted", "2"}}));
  struct Case {
    const char* control;
    const char* first;
    std::map<std::string, std::string> changes;
  } cases[] = {
      {"SoundToggle", "On", {{"clicks for a number", "0"}}},
      {"VibrateToggle", "On", {{"vibrations for a mistake", "0"}}},
      {"HighlightEqualToggle", "Off", {{"equal numbers greened on a tap", "yes"}}},
      {"SettingMistakes", "Three lives", {{"three mistakes", "play on"}}},
      {"SettingClock", "Shown", {{"clock", " "}}},
      {"SettingNumberFirst", "Off", {{"a key with no cell to fill", "chooses its number"}}},
      {"SettingLook", "Dark", {{"board look", "board-white"}}},
      {"SettingLanguage", "As the phone", {}},  // words reach the front ends only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    flip(c.control);
    std::map<std::string, std::string> expected = plain;
    for (const auto& [what, now] : c.changes) expected[what] = now;
    EXPECT_EQ(probe(), expected);
    backToDefault(c.control, c.first);
    tap("Settings");
    EXPECT_EQ(text(std::string(c.control) + "State"), c.first);
    tap("SettingsClose");
  }
}
