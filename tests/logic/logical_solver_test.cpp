#include <gtest/gtest.h>

#include <string>

#include "logic/ExactSolver.h"
#include "logic/Grid81.h"
#include "logic/LogicalSolver.h"
#include "logic/PuzzleMaker.h"
#include "logic/Technique.h"
#include "logic/TechniqueFixtures.h"

namespace sudoku::logic {
namespace {

Grid81 grid(const std::string& text) {
  const auto g = parseGrid(text);
  EXPECT_TRUE(g.has_value()) << text;
  return g.value_or(Grid81{});
}

// True when every digit of `partial` agrees with `solution`.
bool agrees(const Grid81& partial, const Grid81& solution) { return givensMatchSolution(partial, solution); }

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
}

}  // namespace
}  // namespace sudoku::logic
