// What the menu deals, through the real scenes: no puzzle twice until all of a level's bank
// puzzles are dealt, then fresh puzzles of that level; a game of a fresh puzzle kept, continued
// and kept again with its givens, as a bank game is; and the day's puzzle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "board/Grid.h"
#include "board/GridSquare.h"
#include "game/settings/GameSettings.h"
#include "logic/ExactSolver.h"
#include "logic/FreshPuzzles.h"
#include "logic/LogicalSolver.h"
#include "puzzles/Today.h"
#include "save/Config.h"
#include "save/DealtPuzzles.h"
#include "save/Stats.h"
#include "scenes/SceneFixture.h"

namespace {

// The file is read in binary, so the bytes come back untranslated and two reads can be compared
// exactly. A file that cannot be opened gives an empty string.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Matches any part of any line still in the log, so it says something about one deal only if the
// log was cleared just before it, as tapLevel does.
bool logged(const std::string& part) {
  for (const auto& line : engine::Log::lines()) {
    if (line.text.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

class DealingFlow : public SceneFixture {
 protected:
  // TheFirstDealInANewDataDirectoryIsThePlainDraw seeds with 11 again to repeat this fixture's
  // draw, so the two numbers must change together.
  DealingFlow() : SceneFixture(11) {}

  GridSquare& cell(int i) { return *find("Cell" + std::to_string(i)).get<GridSquare>(); }
  // Reads what the cells show, 0 for an empty one. That equals the givens only until the first
  // entry, so the tests call it right after the deal.
  sudoku::logic::Grid81 shownBoard() {
    sudoku::logic::Grid81 g{};
    for (int i = 0; i < 81; ++i) g[static_cast<size_t>(i)] = static_cast<uint8_t>(cell(i).getNumber());
    return g;
  }
  // A new game of the level from the menu, by tap.
  void tapLevel(const std::string& level) {
    engine.loadScene("MainMenu");
    // Cleared after the menu has loaded and before the tap, so that logged() finds only lines of
    // this deal.
    engine::Log::clear();
    tap(level);
    // A failed ASSERT leaves this helper only; the calling test runs on.
    ASSERT_EQ(engine.activeSceneName(), "GameScene");
  }
  // As if the level had dealt every one of its bank puzzles already.
  void dealAllOf(const std::string& level) {
    dealt::Dealt d;
    // Positions 0 to 49 are the whole bank of a level, the same 50 that the first test draws one
    // by one.
    for (int i = 0; i < 50; ++i) d.bank[level].push_back(i);
    dealt::save(d);
  }
};

TEST_F(DealingFlow, NoPuzzleComesTwiceUntilTheBankIsDealtThenFreshOnesOfTheLevel) {
  std::set<int> dealt_positions;
  for (int game = 0; game < 50; ++game) {
    tapLevel("Medium");
    // A set drops duplicates, so one repeated position among the 50 games would leave it with 49
    // entries.
    dealt_positions.insert(selectedIndex());
  }
  EXPECT_EQ(dealt_positions.size(), 50u) << "a repeat before the bank was dealt";
  // Another level has dealt nothing yet.
  EXPECT_EQ(startGame("Easy").unsolved_data->size(), 81u);

  const sudoku::logic::LogicalSolver grader;
  std::set<sudoku::logic::Grid81> fresh;
  for (int game = 0; game < 3; ++game) {
    tapLevel("Medium");
    EXPECT_TRUE(logged("Dealt a fresh Medium puzzle")) << game;
    // A fresh puzzle has no place in the bank, and -1 stands for that.
    EXPECT_EQ(selectedIndex(), -1);
    const sudoku::logic::Grid81 givens = shownBoard();
    EXPECT_EQ(sudoku::logic::countGivens(givens), 30);
    EXPECT_TRUE(sudoku::logic::hasUniqueSolution(givens));
    // The solver grades the puzzle by the hardest step it needed, and that step must lie in
    // Medium's band.
    EXPECT_TRUE(gradeBand(sudoku::logic::Level::Medium).contains(grader.solve(givens).hardest));
    for (const auto& bank_puzzle : SudokuData::Instance->sudoku_game.at("Medium")) {
      // The grid holds bytes and the bank holds ints, so the givens are copied into a vector of
      // ints to be compared.
      EXPECT_NE(std::vector<int>(givens.begin(), givens.end()), *bank_puzzle.unsolved_data);
    }
    fresh.insert(givens);
  }
  EXPECT_EQ(fresh.size(), 3u) << "a fresh puzzle came twice";
  // Read back from the saved record: each of the three fresh deals must have been written there,
  // not only shown.
  EXPECT_EQ(dealt::load().fresh.at("Medium").size(), 3u);
}

TEST_F(DealingFlow, TheFirstDealInANewDataDirectoryIsThePlainDraw) {
  // The same seed, with and without a file of dealt puzzles that is empty of this level.
  tapLevel("Hard");
  const int first = selectedIndex();
  dealt::Dealt other;
  other.bank["Easy"] = {1, 2, 3};
  // The first deal has moved the random sequence on. Starting it over makes both draws begin
  // alike, so a different index could only come from the saved record.
  engine.seedRandom(11);
  dealt::save(other);
  tapLevel("Hard");
  EXPECT_EQ(selectedIndex(), first);
}

TEST_F(DealingFlow, AFreshGameIsKeptContinuedAndKeptAgainWithItsGivens) {
  dealAllOf("Hard");
  tapLevel("Hard");
  ASSERT_TRUE(logged("Dealt a fresh Hard puzzle"));
  // Taken before any entry; the checks of the saved file and of the continued game compare with
  // this copy.
  const sudoku::logic::Grid81 givens = shownBoard();
  std::vector<int> solution;
  for (int i = 0; i < 81; ++i) solution.push_back(cell(i).getCorrectNumber());
  int empty = 0;
  while (givens[static_cast<size_t>(empty)] != 0) ++empty;
  tap("Cell" + std::to_string(empty));
  tap("Key" + std::to_string(solution[static_cast<size_t>(empty)]));

  engine.loadScene("MainMenu");
  // Loading the menu is what leaves the game and keeps it, so the file is read only after that.
  const std::string file = slurp(Config::dataFilePath());
  // The line break belongs to the search: without it a longer number that begins with -1 would
  // match too.
  EXPECT_NE(file.find("#board_index:-1\n"), std::string::npos) << file;
  EXPECT_NE(file.find("#givens:fresh:" + sudoku::logic::gridToString(givens) + "\n"), std::string::npos) << file;
  EXPECT_EQ(text("ContinueLevel"), "Hard");

  engine::Log::clear();
  tap("Continue");
  ASSERT_EQ(engine.activeSceneName(), "GameScene");
  EXPECT_TRUE(GameSettings::Instance->getContinuePreviousGame()) << "the file was taken for a bank game";
  for (int i = 0; i < 81; ++i) {
    // The one cell that was filled shows its solution digit; the others show their given, or 0
    // where they are still empty.
    const int expected = i == empty ? solution[static_cast<size_t>(i)] : givens[static_cast<size_t>(i)];
    EXPECT_EQ(cell(i).getNumber(), expected) << i;
    EXPECT_EQ(cell(i).getCorrectNumber(), solution[static_cast<size_t>(i)]) << i;
  }
  // The filled cell must still be 0 here. If the entry were saved among the givens, a continued
  // game could no longer tell the two apart.
  EXPECT_EQ(Config::readOwnPuzzle()->givens, std::vector<int>(givens.begin(), givens.end()));
  engine.loadScene("MainMenu");
  EXPECT_EQ(slurp(Config::dataFilePath()), file) << "continued and left, the game is kept as it was";
}

class DailyFlow : public DealingFlow {
 protected:
  // Runs even when an ASSERT ended the test early, so the fixed date does not reach the tests that
  // follow.
  void TearDown() override {
    today::fixDate("");
    DealingFlow::TearDown();
  }
};

TEST_F(DailyFlow, TheDailyKeyDealsTheDaysPuzzleAtTheWeeksLevelAndCountsTheDaySolved) {
  today::fixDate("2027-01-10");  // a Sunday
  tapLevel("Daily");
  // Made here from the date alone, apart from the scene, so the boards agree only if the same date
  // gives the same puzzle each time.
  const auto daily = sudoku::logic::makeDailyPuzzle(*sudoku::logic::parseDate("2027-01-10", 10));
  ASSERT_TRUE(daily.has_value());
  EXPECT_EQ(shownBoard(), daily->puzzle.givens);
  EXPECT_EQ(GameSettings::Instance->getGameMode(), "VeryHard");
  EXPECT_TRUE(logged("Playing a puzzle of its own (daily-2027-01-10)"));

  // Fills the board in one call instead of by taps; the win must still reach the statistics, which
  // are loaded only afterwards.
  find("Board").get<Grid>()->solveSudoku();
  const stats::Stats s = stats::load();
  EXPECT_EQ(s.daily_solved, std::vector<std::string>{"2027-01-10"});
  EXPECT_EQ(s.of("VeryHard").won, 1);
  // Asked for the 11th, which is not solved yet: a streak that ran up to yesterday still counts as
  // 1.
  EXPECT_EQ(stats::dailyStreak(s, "2027-01-11"), 1);
  engine.loadScene("MainMenu");
  tap("Stats");
  EXPECT_EQ(text("StatsDaily"), "Daily: 1 day, streak 1");

  // The next day's puzzle is another one, at Monday's level.
  today::fixDate("2027-01-11");
  tapLevel("Daily");
  EXPECT_NE(shownBoard(), daily->puzzle.givens);
  EXPECT_EQ(GameSettings::Instance->getGameMode(), "Easy");
}
