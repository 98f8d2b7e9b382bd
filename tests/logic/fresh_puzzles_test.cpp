// Puzzles beyond the bank: fresh ones of a level, the day's puzzle and the verdict on a typed-in
// one. The day's puzzle must be the same bytes on every build, so its table is committed here.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "logic/ExactSolver.h"
#include "logic/FreshPuzzles.h"
#include "logic/LogicalSolver.h"

namespace sudoku::logic {
namespace {

Grid81 grid(const char* text) {
  const auto g = parseGrid(text);
  EXPECT_TRUE(g.has_value()) << text;
  return g.value_or(Grid81{});
}

std::optional<Date> date(const char* text) { return parseDate(text, std::strlen(text)); }

TEST(FreshPuzzlesTest, EachLevelMakesProperPuzzlesGradedInItsBand) {
  const LogicalSolver grader;
  for (int l = 0; l < kLevelCount; ++l) {
    const auto level = static_cast<Level>(l);
    std::set<Grid81> made;
    for (std::uint64_t seed : {1ull, 2ull, 3ull}) {
      SCOPED_TRACE("level " + std::to_string(l) + " seed " + std::to_string(seed));
      const auto a = makeLevelPuzzle(level, seed);
      ASSERT_TRUE(a.has_value());
      EXPECT_EQ(makeLevelPuzzle(level, seed)->givens, a->givens) << "one seed, one puzzle";
      EXPECT_EQ(countGivens(a->givens), kFreshGivens);
      EXPECT_TRUE(hasUniqueSolution(a->givens));
      EXPECT_TRUE(givensMatchSolution(a->givens, a->solution));
      EXPECT_TRUE(isCompleteGrid(a->solution));
      EXPECT_TRUE(gradeBand(level).contains(grader.solve(a->givens).hardest));
      made.insert(a->givens);
    }
    EXPECT_EQ(made.size(), 3u) << "seeds make different puzzles";
  }
}

TEST(FreshPuzzlesTest, DatesReadOnlyAsRealDays) {
  struct Case {
    const char* text;
    bool reads;
  } cases[] = {{"2027-01-02", true},   {"2028-02-29", true},  {"2027-02-29", false}, {"2100-02-29", false},
               {"2000-02-29", true},   {"2027-13-01", false}, {"2027-00-10", false}, {"2027-04-31", false},
               {"2027-1-02", false},   {"2027/01/02", false}, {"", false},           {"1899-12-31", false},
               {"2027-01-02x", false}, {"+027-01-02", false}};
  for (const Case& c : cases) EXPECT_EQ(date(c.text).has_value(), c.reads) << c.text;
  EXPECT_EQ(dateText(*date("2027-01-02")), "2027-01-02");
}

TEST(FreshPuzzlesTest, TheWeekRunsFromEasyOnMondayToVeryHardOnSunday) {
  // 2027-01-04 is a Monday.
  const Level week[7] = {Level::Easy, Level::Easy, Level::Medium,  Level::Medium,
                         Level::Hard, Level::Hard, Level::VeryHard};
  for (int d = 0; d < 7; ++d) {
    const Date day{2027, 1, 4 + d};
    EXPECT_EQ(weekday(day), d);
    EXPECT_EQ(dailyLevel(day), week[d]) << d;
  }
  EXPECT_EQ(weekday(*date("1970-01-01")), 3);
  EXPECT_EQ(weekday(*date("2000-03-01")), 2);
}

// The day's puzzle is made from the date alone: every player, every build, every platform gets
// these. A change here changes every player's daily puzzle.
TEST(FreshPuzzlesTest, TheDailyPuzzleOfEachDateIsTheCommittedOne) {
  struct Case {
    const char* date;
    Level level;
    const char* first_row;
  } cases[] = {
      {"2027-01-04", Level::Easy, "183070500"},     {"2027-01-05", Level::Easy, "000200534"},
      {"2027-01-06", Level::Medium, "050809030"},   {"2027-01-07", Level::Medium, "005260000"},
      {"2027-01-08", Level::Hard, "060901500"},     {"2027-01-09", Level::Hard, "301020890"},
      {"2027-01-10", Level::VeryHard, "000100400"}, {"2028-02-29", Level::Easy, "603500090"},
      {"1999-12-31", Level::Hard, "000004000"},     {"2100-03-01", Level::Easy, "080400052"},
  };
  const LogicalSolver grader;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    const auto daily = makeDailyPuzzle(*date(c.date));
    ASSERT_TRUE(daily.has_value());
    EXPECT_EQ(daily->level, c.level);
    EXPECT_EQ(gridToString(daily->puzzle.givens).substr(0, 9), c.first_row);
    EXPECT_TRUE(hasUniqueSolution(daily->puzzle.givens));
    EXPECT_TRUE(gradeBand(c.level).contains(grader.solve(daily->puzzle.givens).hardest));
  }
  // Two days of the same level still differ.
  EXPECT_NE(makeDailyPuzzle(*date("2027-01-04"))->puzzle.givens, makeDailyPuzzle(*date("2027-01-05"))->puzzle.givens);
}

TEST(FreshPuzzlesTest, TheVerdictTellsClashesSolutionsAndGrade) {
  // The bank's first Easy puzzle, and what becomes of it.
  const char* easy = "014000030300510800080009006001800600003256400006007200900700040005084002040000710";
  const char* solved = "214678935369512874587439126421893657793256481856147293932761548175984362648325719";
  Grid81 clash = grid(easy);
  clash[0] = 1;  // a second 1 in row 0 (beside cell 1) and in box 0
  Grid81 no_way = grid(easy);
  no_way[0] = 6;  // no clash with a given, but then nothing fits somewhere
  struct Case {
    const char* what;
    Grid81 givens;
    int solutions;
    std::vector<int> clashes;
    Technique hardest;
  } cases[] = {
      {"unique", grid(easy), 1, {}, Technique::HiddenSingle},
      {"clashing givens", clash, 0, {0, 1}, Technique::NeedsGuessing},
      {"empty board", Grid81{}, 2, {}, Technique::NeedsGuessing},
      {"solved board", grid(solved), 1, {}, Technique::NakedSingle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PuzzleVerdict v = checkPuzzle(c.givens);
    EXPECT_EQ(v.solutions, c.solutions);
    EXPECT_EQ(v.clashes, c.clashes);
    if (c.solutions == 1) {
      EXPECT_EQ(gridToString(v.solution), solved);
      EXPECT_EQ(v.hardest, c.hardest);
    }
  }
  const PuzzleVerdict none = checkPuzzle(no_way);
  EXPECT_TRUE(none.clashes.empty());
  EXPECT_EQ(none.solutions, 0);
}

}  // namespace
}  // namespace sudoku::logic
