#include <gtest/gtest.h>

#include <string>

#include "logic/ExactSolver.h"
#include "logic/Grid81.h"
#include "logic/LogicalSolver.h"
#include "logic/PuzzleMaker.h"
#include "logic/Technique.h"

namespace sudoku::logic {
namespace {

Grid81 grid(const std::string& text) {
  const auto g = parseGrid(text);
  EXPECT_TRUE(g.has_value()) << text;
  return g.value_or(Grid81{});
}

// True when every digit of `partial` agrees with `solution`.
bool agrees(const Grid81& partial, const Grid81& solution) { return givensMatchSolution(partial, solution); }

// One proper puzzle per technique whose grade is exactly that technique,
// found by `sudoku-generator --fixtures`.
struct Fixture {
  const char* technique;
  const char* puzzle;
};
const Fixture kFixtures[] = {
    {"Naked single", "071580430050090000802730050030407001706010508000802074000609000400000907607000000"},
    {"Hidden single", "001580030050090000802730050030000001700000508000802004000609000400000907607000000"},
    {"Pointing", "000000000200300480000468000000000600070501008050004000300000000007230065100005709"},
    {"Box-line reduction", "600804107000007006080600005201000004400071000000000700850000900000003400007000300"},
    {"Naked pair", "500003006000000050307001000002016500400005002000208060906804200000002030004000007"},
    {"Hidden pair", "000000004709108000054000090908600400060301000007020050000030028000000000000700306"},
    {"Naked triple", "000000400010020000000900560000007008000500000000068700009013200501080090028090003"},
    {"Hidden triple", "500000108000700902100540300400000020006000000000670501030060080900407000000012000"},
    {"Naked quad", "001000005965000201040000000806000000100003500000500810080004102027090040004700009"},
    {"Hidden quad", "000200090100000030000400105014508000806170904970020000509000700080000009260000041"},
    {"X-wing", "000000000050108000060090002980006001001000079000002000328700090000050000004001360"},
    {"Swordfish", "001000602008040071970000000000089000000000087000560400050003000704090008020006000"},
    {"Jellyfish", "052670000000000000800103000603007004040300070020040000000020005500000690030004007"},
    {"XY-wing", "003501400004030109205000300000000600000050080000916004900780000801000293000000000"},
    {"XYZ-wing", "090060000054007030000028000001800006003000297000000300002050100080030000016002400"},
    {"Simple colouring", "002040030000003900107080500000000049700000000069000800500004700008001200000092008"},
    {"X-chain", "000500020000940008010000703400000080070820300009000062006190000040200000301000000"},
    {"XY-chain", "001580030050090000002730000030000001700000508000002004000009000400000907607000000"},
    {"Alternating chain", "002000085000510069000000000610000400009080500240000008000700090700800030030090001"},
    {"Needs guessing", "800200507600000040070006080000910000003050100080020000030000004709000000000540000"},
};

TEST(LogicalSolverTest, EachFixtureNeedsItsTechnique) {
  ASSERT_EQ(std::size(kFixtures), static_cast<std::size_t>(kTechniqueCount));
  for (const Fixture& f : kFixtures) {
    const auto technique = techniqueFromName(f.technique);
    ASSERT_TRUE(technique.has_value()) << f.technique;
    const Grid81 puzzle = grid(f.puzzle);
    Grid81 solution{};
    ASSERT_EQ(countSolutions(puzzle, 2, &solution), 1) << f.technique;

    LogicalSolver grader;
    const Grade grade = grader.solve(puzzle);
    EXPECT_EQ(grade.hardest, *technique) << f.technique;
    EXPECT_TRUE(agrees(grade.grid, solution)) << f.technique;
    if (*technique == Technique::NeedsGuessing) {
      EXPECT_FALSE(grade.solved);
      continue;
    }
    EXPECT_TRUE(grade.solved) << f.technique;
    EXPECT_EQ(grade.grid, solution) << f.technique;
    EXPECT_GT(grade.steps[static_cast<int>(*technique)], 0) << f.technique;

    // Without the technique the puzzle needs something harder: the easier
    // techniques alone get stuck where it was used.
    grader.disable(*technique);
    const Grade without = grader.solve(puzzle);
    EXPECT_GT(without.hardest, *technique)
        << f.technique << " graded " << techniqueName(without.hardest) << " without it";
    EXPECT_TRUE(agrees(without.grid, solution)) << f.technique;
  }
}

// Every technique is sound: over many generated puzzles of every grade, logic
// never places a digit the solution does not hold, and when it finishes it
// has the solution.
TEST(LogicalSolverTest, NeverPlacesAWrongDigit) {
  const LogicalSolver grader;
  int grades[kTechniqueCount] = {};
  for (std::uint64_t seed = 0; seed < 400; ++seed) {
    Random random(mixSeed(12345, seed));
    const Grid81 solution = randomSolution(random);
    const Grid81 puzzle = minimalPuzzle(solution, random);
    const Grade grade = grader.solve(puzzle);
    ++grades[static_cast<int>(grade.hardest)];
    ASSERT_TRUE(agrees(grade.grid, solution)) << gridToString(puzzle);
    EXPECT_EQ(grade.solved, grade.grid == solution) << gridToString(puzzle);
    EXPECT_EQ(grade.solved, grade.hardest != Technique::NeedsGuessing);
  }
  // The sample reaches the chains, so their eliminations were exercised too.
  for (Technique t : {Technique::SimpleColouring, Technique::XChain, Technique::XYChain, Technique::AlternatingChain,
                      Technique::NeedsGuessing}) {
    EXPECT_GT(grades[static_cast<int>(t)], 0) << techniqueName(t);
  }
}

TEST(LogicalSolverTest, PuzzlesWithoutOneSolutionNeedGuessing) {
  const std::string solution = "214678935369512874587439126421893657793256481856147293932761548175984362648325719";
  // The corners of rows 0 and 6, columns 3 and 4 hold 6/7 and 7/6: emptied,
  // the grid completes two ways.
  std::string twoWays = solution;
  for (int cell : {3, 4, 57, 58}) twoWays[cell] = '0';
  ASSERT_EQ(countSolutions(grid(twoWays), 3), 2);
  std::string clash = solution;
  clash[0] = clash[1];
  clash[2] = '0';
  const LogicalSolver grader;
  for (const std::string& puzzle : {twoWays, std::string(81, '0'), clash}) {
    const Grade grade = grader.solve(grid(puzzle));
    EXPECT_EQ(grade.hardest, Technique::NeedsGuessing) << puzzle;
    EXPECT_FALSE(grade.solved) << puzzle;
  }

  const Grade full = grader.solve(grid(solution));
  EXPECT_TRUE(full.solved);
  EXPECT_EQ(full.hardest, Technique::NakedSingle);
}

TEST(LogicalSolverTest, EnableAndDisable) {
  LogicalSolver grader;
  EXPECT_TRUE(grader.isEnabled(Technique::XWing));
  grader.disable(Technique::XWing);
  EXPECT_FALSE(grader.isEnabled(Technique::XWing));
  grader.enable(Technique::XWing);
  EXPECT_TRUE(grader.isEnabled(Technique::XWing));
  EXPECT_FALSE(grader.isEnabled(Technique::NeedsGuessing));  // not a technique to apply
}

TEST(TechniqueTest, NamesRoundTripAndBandsTileTheScale) {
  for (int i = 0; i < kTechniqueCount; ++i) {
    const auto t = static_cast<Technique>(i);
    EXPECT_FALSE(techniqueName(t).empty());
    EXPECT_EQ(techniqueFromName(techniqueName(t)), t);
  }
  EXPECT_FALSE(techniqueFromName("naked single").has_value());

  // The four bands follow each other without gap or overlap, from the first
  // technique to the last one before guessing.
  EXPECT_EQ(gradeBand(Level::Easy).easiest, Technique::NakedSingle);
  for (int i = 1; i < kLevelCount; ++i) {
    EXPECT_EQ(static_cast<int>(gradeBand(static_cast<Level>(i)).easiest),
              static_cast<int>(gradeBand(static_cast<Level>(i - 1)).hardest) + 1);
  }
  EXPECT_EQ(static_cast<int>(gradeBand(Level::VeryHard).hardest) + 1, static_cast<int>(Technique::NeedsGuessing));
  EXPECT_EQ(gradeBand(Level::Medium).easiest, Technique::Pointing);
  EXPECT_EQ(gradeBand(Level::Hard).easiest, Technique::XWing);
  EXPECT_EQ(gradeBand(Level::VeryHard).easiest, Technique::SimpleColouring);
  EXPECT_EQ(levelKey(Level::VeryHard), "VeryHard");
}

}  // namespace
}  // namespace sudoku::logic
