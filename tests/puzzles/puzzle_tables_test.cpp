#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "logic/ExactSolver.h"
#include "logic/Grid81.h"
#include "logic/LogicalSolver.h"
#include "logic/Technique.h"
#include "puzzles/GameLevels.h"
#include "puzzles/tables/PuzzleTables.h"

namespace sudoku {
namespace {

using logic::Grid81;
using logic::Level;
using tables::PuzzleRow;

struct LevelTable {
  Level level;
  const PuzzleRow* rows;
  int with30;  // puzzles of 30 givens, position 0 included
  int with31;
  const char* firstGivens;
  const char* firstSolution;
};

// The first puzzle of each level is the game's own, kept digit for digit.
const LevelTable kLevels[] = {
    {Level::Easy, tables::kEasyPuzzles, 28, 22,
     "014000030300510800080009006001800600003256400006007200900700040005084002040000710",
     "214678935369512874587439126421893657793256481856147293932761548175984362648325719"},
    {Level::Medium, tables::kMediumPuzzles, 37, 13,
     "009040005254010007000005010060008000801537904000400030040100000700090546600050100",
     "179843625254619387386275419463928751821537964597461832945186273718392546632754198"},
    {Level::Hard, tables::kHardPuzzles, 40, 10,
     "080005760000107030070060005100602000507080203000503009700050040010704000052300080",
     "984235761625147938371968425139672854567489213248513679796851342813724596452396187"},
    {Level::VeryHard, tables::kVeryHardPuzzles, 35, 15,
     "050600702600009004024100080030078040000000000060910070080006150700800003305001060",
     "851634792673289514924157386132578649597462831468913275289346157716895423345721968"},
};

std::string text(const std::array<int, 81>& cells) {
  std::string out;
  for (int v : cells) out += static_cast<char>('0' + v);
  return out;
}
std::string givensOf(const PuzzleRow& row) { return tables::givensText(row); }
std::string solutionOf(const PuzzleRow& row) { return tables::solutionText(row); }

std::string where(const LevelTable& t, int pos) {
  return std::string(kGameLevels[static_cast<size_t>(t.level)].key) + " " + std::to_string(pos);
}

// Packing keeps every digit: the rows of the extreme orders, no cell given and every cell given,
// and every puzzle of the tables packed again gives its own bytes.
TEST(PuzzleTablesTest, PackingKeepsEveryDigit) {
  // A grid whose first row is the first order (rank 0), and the same with every digit d turned
  // into 10 - d, whose first row is the last order.
  for (const char* grid : {"123456789456789123789123456234567891567891234891234567345678912678912345912345678",
                           "987654321654321987321987654876543219543219876219876543765432198432198765198765432"}) {
    ASSERT_TRUE(logic::isCompleteGrid(*logic::parseGrid(grid))) << grid;
    tables::PuzzleDigits p{};
    for (int i = 0; i < 81; ++i) p.solution[static_cast<size_t>(i)] = grid[i] - '0';
    for (bool all : {false, true}) {
      for (int i = 0; i < 81; ++i) p.givens[static_cast<size_t>(i)] = all ? p.solution[static_cast<size_t>(i)] : 0;
      const tables::PuzzleDigits back = tables::unpack(tables::pack(p));
      EXPECT_EQ(text(back.solution), grid);
      EXPECT_EQ(text(back.givens), text(p.givens));
    }
  }
  for (const LevelTable& t : kLevels) {
    for (int pos = 0; pos < tables::kPuzzlesPerLevel; ++pos) {
      EXPECT_EQ(tables::pack(tables::unpack(t.rows[pos].packed)), t.rows[pos].packed) << where(t, pos);
    }
  }
}

TEST(PuzzleTablesTest, FirstPuzzleOfEachLevelIsKeptDigitForDigit) {
  for (const LevelTable& t : kLevels) {
    EXPECT_EQ(givensOf(t.rows[0]), t.firstGivens) << where(t, 0);
    EXPECT_EQ(solutionOf(t.rows[0]), t.firstSolution) << where(t, 0);
  }
}

// The game's level table and the grader's levels name the same levels in the same order, and
// each game level deals the table graded for it.
TEST(PuzzleTablesTest, EachGameLevelDealsTheTableGradedForIt) {
  ASSERT_EQ(kGameLevels.size(), std::size(kLevels));
  auto digits = [](const std::vector<int>& cells) {
    std::string out;
    for (int v : cells) out += static_cast<char>('0' + v);
    return out;
  };
  for (const LevelTable& t : kLevels) {
    const GameLevel& level = kGameLevels[static_cast<size_t>(t.level)];
    const auto puzzles = level.puzzles();
    ASSERT_EQ(puzzles.size(), static_cast<size_t>(tables::kPuzzlesPerLevel)) << level.key;
    for (int pos : {0, tables::kPuzzlesPerLevel - 1}) {
      EXPECT_EQ(digits(*puzzles[pos].unsolved_data), givensOf(t.rows[pos])) << where(t, pos);
      EXPECT_EQ(digits(*puzzles[pos].solved_data), solutionOf(t.rows[pos])) << where(t, pos);
    }
  }
}

TEST(PuzzleTablesTest, EveryPuzzleIsProperWithItsStoredSolution) {
  for (const LevelTable& t : kLevels) {
    for (int pos = 0; pos < tables::kPuzzlesPerLevel; ++pos) {
      const PuzzleRow& row = t.rows[pos];
      const auto givens = logic::parseGrid(givensOf(row));
      const auto solution = logic::parseGrid(solutionOf(row));
      ASSERT_TRUE(givens && solution) << where(t, pos);
      EXPECT_TRUE(logic::isCompleteGrid(*solution)) << where(t, pos);
      EXPECT_TRUE(logic::givensMatchSolution(*givens, *solution)) << where(t, pos);
      Grid81 found{};
      EXPECT_EQ(logic::countSolutions(*givens, 2, &found), 1) << where(t, pos);
      EXPECT_EQ(found, *solution) << where(t, pos);
    }
  }
}

TEST(PuzzleTablesTest, GivensPerLevelSplitBetween30And31) {
  for (const LevelTable& t : kLevels) {
    int with30 = 0, with31 = 0;
    for (int pos = 0; pos < tables::kPuzzlesPerLevel; ++pos) {
      const int n = logic::countGivens(logic::parseGrid(givensOf(t.rows[pos])).value_or(Grid81{}));
      EXPECT_TRUE(n == 30 || n == 31) << where(t, pos) << " has " << n << " givens";
      with30 += n == 30;
      with31 += n == 31;
    }
    EXPECT_EQ(with30, t.with30) << kGameLevels[static_cast<size_t>(t.level)].key;
    EXPECT_EQ(with31, t.with31) << kGameLevels[static_cast<size_t>(t.level)].key;
  }
}

TEST(PuzzleTablesTest, AllTwoHundredGivensDiffer) {
  std::set<std::string> seen;
  for (const LevelTable& t : kLevels) {
    for (int pos = 0; pos < tables::kPuzzlesPerLevel; ++pos) {
      EXPECT_TRUE(seen.insert(givensOf(t.rows[pos])).second) << where(t, pos) << " repeats";
    }
  }
  EXPECT_EQ(seen.size(), 200u);
}

// New puzzles lie in their level's band; the first puzzle of a level is the
// game's own and may grade anything, but must still be solvable by logic.
// Every stored grade is the grader's own, and logic reaches the stored solution.
TEST(PuzzleTablesTest, GradesLieInTheLevelsBand) {
  const logic::LogicalSolver grader;
  for (const LevelTable& t : kLevels) {
    const logic::GradeBand band = logic::gradeBand(t.level);
    for (int pos = 0; pos < tables::kPuzzlesPerLevel; ++pos) {
      const PuzzleRow& row = t.rows[pos];
      const logic::Grade grade = grader.solve(logic::parseGrid(givensOf(row)).value_or(Grid81{}));
      EXPECT_TRUE(grade.solved) << where(t, pos);
      EXPECT_EQ(logic::gridToString(grade.grid), solutionOf(row)) << where(t, pos);
      EXPECT_EQ(logic::techniqueName(grade.hardest), row.hardest) << where(t, pos);
      if (pos > 0) {
        EXPECT_TRUE(band.contains(grade.hardest)) << where(t, pos) << " grades " << logic::techniqueName(grade.hardest);
      }
    }
  }
}

}  // namespace
}  // namespace sudoku
