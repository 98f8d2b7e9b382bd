// The statistics model and its file: what each way a game can end leaves behind, the text
// written and read back, and texts that must be refused as damaged.
#include "save/Stats.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "TestHost.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "save/SaveKit.h"

namespace {

using stats::LevelStats;
using stats::Stats;

// Runs short scripts of game events through the statistics model and compares what each level is
// left with, then checks the text form, the refusal of damaged texts, the handling of an
// unreadable file and the clock format. A Step is one event; play() applies a list of them in
// order to one Stats value, and level() builds the figures to compare with. The order of steps
// matters, because the game left open by one step decides what the next one does to the streaks. A
// step's time is used only for a win.
struct Step {
  enum Kind { DRAW, CONTINUE, LOSE, WIN, SOLVED_AFTER_GAME_OVER } kind;
  std::string level;
  int64_t ms = 0;
};

Step draw(const std::string& level) { return {Step::DRAW, level}; }
Step resume(const std::string& level) { return {Step::CONTINUE, level}; }
Step lose(const std::string& level) { return {Step::LOSE, level}; }
Step win(const std::string& level, int64_t ms) { return {Step::WIN, level, ms}; }
Step solvedAfterGameOver(const std::string& level) { return {Step::SOLVED_AFTER_GAME_OVER, level}; }

// The statistics come in by value and go back as a copy, so a caller's own are untouched and a
// script begins empty unless told otherwise.
Stats play(const std::vector<Step>& steps, Stats s = {}) {
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::DRAW:
        stats::gameDrawn(s, step.level);
        break;
      case Step::CONTINUE:
        stats::gameContinued(s, step.level);
        break;
      case Step::LOSE:
        stats::gameLost(s, step.level);
        break;
      case Step::WIN:
        stats::gameWon(s, step.level, step.ms);
        break;
      case Step::SOLVED_AFTER_GAME_OVER:
        stats::gameSolvedAfterGameOver(s, step.level);
        break;
    }
  }
  return s;
}

// Times are in milliseconds. A level without a win has best -1 and total 0, as in level(1, 0, 0,
// -1, 0) for one game played and lost.
LevelStats level(int played, int won, int streak, int64_t best, int64_t total) {
  return LevelStats{played, won, streak, best, total};
}

}  // namespace

TEST(StatsRules, WhatEachEndingLeaves) {
  // Both levels and the open game are compared in every case, so a change booked on the wrong
  // level shows up. An empty easy or hard stands for untouched figures, and an empty open for no
  // game in progress. In the case of the older saved game, drawing Hard over Easy breaks Easy's
  // streak, continuing Easy then breaks Hard's from 1 to 0, and Easy's played stays 1 because
  // continuing a counted game does not count it again.
  struct Case {
    const char* name;
    std::vector<Step> steps;
    LevelStats easy;
    LevelStats hard;
    std::optional<std::string> open;
  } cases[] = {
      {"a win", {draw("Easy"), win("Easy", 90'000)}, level(1, 1, 1, 90'000, 90'000), {}, {}},
      {"game over, kept playing, then solved: played, not won, and the streak stays broken",
       {draw("Easy"), win("Easy", 60'000), draw("Easy"), lose("Easy"), solvedAfterGameOver("Easy")},
       level(2, 1, 0, 60'000, 60'000),
       {},
       {}},
      {"solved after game over, with the statistics reset since it was drawn",
       {resume("Easy"), solvedAfterGameOver("Easy")},
       level(1, 0, 0, -1, 0),
       {},
       {}},
      {"a new game over an unfinished one",
       {draw("Easy"), win("Easy", 60'000), draw("Easy"), draw("Easy")},
       level(3, 1, 0, 60'000, 60'000),
       {},
       "Easy"},
      {"a continued game won",
       {draw("Easy"), resume("Easy"), win("Easy", 70'000)},
       level(1, 1, 1, 70'000, 70'000),
       {},
       {}},
      {"a game over alone, left unfinished", {draw("Hard"), lose("Hard")}, {}, level(1, 0, 0, -1, 0), "Hard"},
      {"an unfinished game of one level ends that level's streak, not the new one's",
       {draw("Easy"), win("Easy", 5'000), draw("Hard"), win("Hard", 9'000), draw("Easy"), draw("Hard")},
       level(2, 1, 0, 5'000, 5'000),
       level(2, 1, 1, 9'000, 9'000),
       "Hard"},
      {"a game drawn, never saved, then the older saved game of another level continued",
       {draw("Hard"), win("Hard", 1'000), draw("Easy"), draw("Hard"), resume("Easy")},
       level(1, 0, 0, -1, 0),
       level(2, 1, 0, 1'000, 1'000),
       "Easy"},
      {"wins in a row: the best is the fastest, the average rounds down",
       {draw("Easy"), win("Easy", 100'000), draw("Easy"), win("Easy", 80'001), draw("Easy"), win("Easy", 90'000)},
       level(3, 3, 3, 80'001, 270'001),
       {},
       {}},
  };
  for (const Case& c : cases) {
    const Stats s = play(c.steps);
    EXPECT_EQ(s.of("Easy"), c.easy) << c.name;
    EXPECT_EQ(s.of("Hard"), c.hard) << c.name;
    EXPECT_EQ(s.open, c.open) << c.name;
  }
  // The total is 100,000 + 80,001 = 180,001 ms over two wins, so the exact average of 90,000.5
  // must come out as 90,000.
  EXPECT_EQ(play({draw("Easy"), win("Easy", 100'000), draw("Easy"), win("Easy", 80'001)}).of("Easy").averageMs(),
            90'000);
}

TEST(StatsRules, ANewBestOnlyWhenFaster) {
  Stats s;
  stats::gameDrawn(s, "Medium");
  stats::WinResult first = stats::gameWon(s, "Medium", 50'000);
  EXPECT_FALSE(first.new_best) << "a first win has no best to beat";
  EXPECT_EQ(first.best_ms, 50'000);
  stats::gameDrawn(s, "Medium");
  stats::WinResult same = stats::gameWon(s, "Medium", 50'000);
  // A tie is not a new best. Only the last win, one millisecond under 50,000, counts as one.
  EXPECT_FALSE(same.new_best);
  EXPECT_EQ(same.best_ms, 50'000);
  stats::gameDrawn(s, "Medium");
  EXPECT_TRUE(stats::gameWon(s, "Medium", 49'999).new_best);
}

TEST(StatsRules, AWinOfAGameTheStatisticsNeverSawCountsItAsPlayed) {
  // Reset while a game was saved, then that game continued and won.
  Stats s = play({resume("VeryHard"), win("VeryHard", 300'000)});
  // No draw ever counted this game, yet played ends at 1. Otherwise the level would show one win
  // in no games, and a text with more wins than games is refused when read back.
  EXPECT_EQ(s.of("VeryHard"), level(1, 1, 1, 300'000, 300'000));
}

TEST(StatsFile, TextRoundTrip) {
  const Stats s = play({draw("Easy"), win("Easy", 183'250), draw("VeryHard"), lose("VeryHard")});
  const std::string text = stats::toText(s);
  // Pins the layout exactly: a dash stands for no best time, and the open game comes after the
  // levels. VeryHard is still open because losing does not close a game; the player may go on with
  // it.
  EXPECT_EQ(text,
            "sudoku-statistics 1\n"
            "level Easy played 1 won 1 streak 1 best 183250 total 183250\n"
            "level VeryHard played 1 won 0 streak 0 best - total 0\n"
            "open VeryHard\n");
  std::string why;
  EXPECT_EQ(stats::parseText(text, why), s) << why;
  // Windows line ends are accepted here, and an open level needs no figures of its own.
  EXPECT_EQ(stats::parseText("sudoku-statistics 1\r\nopen Easy\r\n", why)->open, "Easy") << why;
  EXPECT_EQ(stats::parseText("sudoku-statistics 1\n", why), Stats{}) << why;
}

TEST(StatsFile, DamagedTextsAreRefused) {
  // Some of these are well formed but contradict themselves: more wins than games, a streak longer
  // than the wins, a best or a total without a win, a win without a best. With two wins and a best
  // of 9 the total must be at least 18, so 10 is refused. The others break the form, for instance
  // with fields out of order, a level given twice or a second open line.
  const char* texts[] = {
      "",
      "sudoku-statistics 2\n",
      "board_data\n",
      "sudoku-statistics 1\nlevel Easy played 1 won 2 streak 0 best 5 total 10\n",
      "sudoku-statistics 1\nlevel Easy played 3 won 1 streak 2 best 5 total 5\n",
      "sudoku-statistics 1\nlevel Easy played 1 won 0 streak 0 best 5 total 0\n",
      "sudoku-statistics 1\nlevel Easy played 1 won 1 streak 1 best - total 5\n",
      "sudoku-statistics 1\nlevel Easy played 1 won 0 streak 0 best - total 7\n",
      "sudoku-statistics 1\nlevel Easy played 2 won 2 streak 2 best 9 total 10\n",
      "sudoku-statistics 1\nlevel Easy played -1 won 0 streak 0 best - total 0\n",
      "sudoku-statistics 1\nlevel Easy played 1x won 0 streak 0 best - total 0\n",
      "sudoku-statistics 1\nlevel Easy played 99999999999999 won 0 streak 0 best - total 0\n",
      "sudoku-statistics 1\nlevel Easy won 0 played 1 streak 0 best - total 0\n",
      "sudoku-statistics 1\nlevel Easy played 1 won 0 streak 0 best - total 0 extra\n",
      "sudoku-statistics 1\nlevel Easy played 1 won 0 streak 0 best - total 0\n"
      "level Easy played 1 won 0 streak 0 best - total 0\n",
      "sudoku-statistics 1\nlevel Ea:sy played 1 won 0 streak 0 best - total 0\n",
      "sudoku-statistics 1\nopen\n",
      "sudoku-statistics 1\nopen Easy\nopen Hard\n",
      "sudoku-statistics 1\n\x01\x02\xff\n",
  };
  for (const char* text : texts) {
    // Fresh for each text, so a reason left over from the one before cannot satisfy the check that
    // a refusal explains itself.
    std::string why;
    EXPECT_FALSE(stats::parseText(text, why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

TEST(StatsFile, ADamagedFileIsMovedAsideAndFreshStatisticsBegin) {
  TestHost host;
  engine::Engine engine{host};
  // The process id keeps test processes running at the same time out of each other's directory,
  // and the removal below clears what an earlier run with the same id may have left.
  const auto dir = std::filesystem::temp_directory_path() / ("sudoku-stats-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // stats::load() takes no path, so the data directory has to be set on the engine before it is
  // called.
  engine.setPersistentDataPath(dir.string());
  const auto file = dir / stats::kFileName;
  const std::string garbage = "sudoku-statistics 1\nlevel Easy played 1 won 5 streak 0 best 1 total 5\n";
  // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
  // before load() reads it.
  std::ofstream(file, std::ios::binary) << garbage;
  engine::Log::clear();

  EXPECT_EQ(stats::load(), Stats{});
  EXPECT_FALSE(std::filesystem::exists(file));
  // The file keeps its contents byte for byte under a new name, which the test has to look up
  // rather than spell out.
  std::ifstream aside(savekit::newestAside(dir, stats::kFileName), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), garbage);
  bool logged = false;
  for (const auto& line : engine::Log::lines()) logged |= line.text.find("Statistics file") != std::string::npos;
  EXPECT_TRUE(logged);

  // A directory where the file should be cannot be read; the game still gets fresh statistics.
  std::filesystem::create_directories(file);
  // The directory could be created under the file's name only because the first load had moved the
  // damaged file away.
  EXPECT_EQ(stats::load(), Stats{});
  std::filesystem::remove_all(dir);
}

// Parts of a second are cut off, not rounded: 59,999 ms shows 59 seconds. The hours wrap after a
// day, so 25 hours and one second shows 01:00:01.
TEST(StatsText, TimesAsTheClockShowsThem) {
  EXPECT_EQ(stats::timeText(0), "00:00:00");
  EXPECT_EQ(stats::timeText(59'999), "00:00:59");
  EXPECT_EQ(stats::timeText(3'725'200), "01:02:05");
  EXPECT_EQ(stats::timeText(25LL * 3'600'000 + 1000), "01:00:01");
}
