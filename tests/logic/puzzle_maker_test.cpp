/*
 * Checks puzzle generation stage by stage: a random solution, a minimal puzzle cut from it, then a
 * puzzle graded for a band. Each stage draws from a seeded Random, so runs repeat, and the results
 * are judged by the exact solver and by grading the givens again.
 */
#include <gtest/gtest.h>

#include "logic/ExactSolver.h"
#include "logic/PuzzleMaker.h"

namespace sudoku::logic {
namespace {

TEST(PuzzleMakerTest, RandomSolutionsAreCompleteAndDiffer) {
  Random random(1);
  const Grid81 a = randomSolution(random);
  const Grid81 b = randomSolution(random);
  EXPECT_TRUE(isCompleteGrid(a));
  EXPECT_TRUE(isCompleteGrid(b));
  EXPECT_NE(a, b);
}

TEST(PuzzleMakerTest, MinimalPuzzleIsProperAndNoGivenCanGo) {
  Random random(2);
  const Grid81 solution = randomSolution(random);
  const Grid81 puzzle = minimalPuzzle(solution, random);
  EXPECT_TRUE(givensMatchSolution(puzzle, solution));
  EXPECT_TRUE(hasUniqueSolution(puzzle));
  // Trying single removals is enough: taking givens away can only add solutions, so if no one
  // given can go, no group can either.
  for (int cell = 0; cell < 81; ++cell) {
    if (puzzle[cell] == 0) continue;
    Grid81 fewer = puzzle;
    fewer[cell] = 0;
    EXPECT_FALSE(hasUniqueSolution(fewer)) << "given at " << cell << " is not needed";
  }
}

// The bank can only be rebuilt if one seed always makes one puzzle.
TEST(PuzzleMakerTest, OneSeedMakesOnePuzzleInTheBand) {
  const LogicalSolver grader;
  const GradeBand band = gradeBand(Level::Hard);
  int made = 0;
  for (std::uint64_t attempt = 0; attempt < 200 && made < 2; ++attempt) {
    // Drawing advances a generator, so the two calls need separate ones with equal seeds; sharing
    // one would give the second call different numbers.
    Random first(mixSeed(7, attempt)), again(mixSeed(7, attempt));
    const auto a = makePuzzle(band, 30, first, grader);
    const auto b = makePuzzle(band, 30, again, grader);
    ASSERT_EQ(a.has_value(), b.has_value());
    if (!a) continue;
    ++made;
    EXPECT_EQ(a->givens, b->givens);
    EXPECT_EQ(countGivens(a->givens), 30);
    EXPECT_TRUE(band.contains(a->hardest));
    EXPECT_EQ(grader.solve(a->givens).hardest, a->hardest);
    EXPECT_TRUE(givensMatchSolution(a->givens, a->solution));
    EXPECT_TRUE(hasUniqueSolution(a->givens));
  }
  // Attempts may yield nothing, so without this check the loop could pass having compared no
  // puzzles.
  EXPECT_EQ(made, 2);
}

}  // namespace
}  // namespace sudoku::logic
