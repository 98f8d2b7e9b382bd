#include <gtest/gtest.h>

#include <string>

#include "logic/ExactSolver.h"
#include "logic/Grid81.h"

namespace sudoku::logic {
namespace {

Grid81 grid(const char* text) {
  const auto g = parseGrid(text);
  EXPECT_TRUE(g.has_value()) << text;
  return g.value_or(Grid81{});
}

constexpr const char* kEasyFirst = "014000030300510800080009006001800600003256400006007200900700040005084002040000710";
constexpr const char* kEasyFirstSolution =
    "214678935369512874587439126421893657793256481856147293932761548175984362648325719";

TEST(ExactSolverTest, ProperPuzzleHasOneSolutionAndYieldsIt) {
  Grid81 solution{};
  EXPECT_EQ(countSolutions(grid(kEasyFirst), 2, &solution), 1);
  EXPECT_EQ(gridToString(solution), kEasyFirstSolution);
  EXPECT_TRUE(hasUniqueSolution(grid(kEasyFirst)));
}

TEST(ExactSolverTest, CompleteGridIsItsOwnOnlySolution) {
  Grid81 solution{};
  EXPECT_EQ(countSolutions(grid(kEasyFirstSolution), 5, &solution), 1);
  EXPECT_EQ(gridToString(solution), kEasyFirstSolution);
}

// Empties the corners of a rectangle whose two rows lie in different bands,
// whose two columns share a stack and whose diagonal corners hold the same
// digits: the grid can then be completed two ways (the digits swapped or not).
Grid81 withTwoSolutions(Grid81 s) {
  for (int r1 = 0; r1 < 9; ++r1) {
    for (int r2 = r1 + 1; r2 < 9; ++r2) {
      if (r1 / 3 == r2 / 3) continue;
      for (int c1 = 0; c1 < 9; ++c1) {
        for (int c2 = c1 + 1; c2 < 9; ++c2) {
          if (c1 / 3 != c2 / 3) continue;
          if (s[r1 * 9 + c1] == s[r2 * 9 + c2] && s[r1 * 9 + c2] == s[r2 * 9 + c1]) {
            for (int cell : {r1 * 9 + c1, r1 * 9 + c2, r2 * 9 + c1, r2 * 9 + c2}) s[cell] = 0;
            return s;
          }
        }
      }
    }
  }
  ADD_FAILURE() << "no such rectangle";
  return s;
}

TEST(ExactSolverTest, CountsSeveralSolutionsUpToTheLimit) {
  const Grid81 twoWays = withTwoSolutions(grid(kEasyFirstSolution));
  ASSERT_EQ(countGivens(twoWays), 77);
  EXPECT_EQ(countSolutions(twoWays, 10), 2);
  EXPECT_EQ(countSolutions(twoWays, 2), 2);
  EXPECT_EQ(countSolutions(twoWays, 1), 1);
  EXPECT_EQ(countSolutions(twoWays, 0), 0);
  EXPECT_FALSE(hasUniqueSolution(twoWays));

  const Grid81 empty{};
  EXPECT_EQ(countSolutions(empty, 1000), 1000);
  Grid81 first{};
  EXPECT_EQ(countSolutions(empty, 1, &first), 1);
  EXPECT_TRUE(isCompleteGrid(first));
}

TEST(ExactSolverTest, PuzzlesWithoutSolution) {
  struct Case {
    const char* what;
    std::string puzzle;
  };
  std::string clash = kEasyFirst;
  clash[0] = '1';  // row 0 already holds a 1
  const Case cases[] = {
      {"two givens clash", clash},
      // Cell 0 sees 1-8 in its row and 9 in its box.
      {"a cell has no candidate",
       "012345678"
       "900000000" +
           std::string(63, '0')},
      // Row 0 needs 1, 8 and 9 in its last three cells, but box 2 holds a 1:
      // every cell keeps candidates, yet 1 has no place in the row.
      {"a digit has no place in a row",
       "234567000"
       "000000100" +
           std::string(63, '0')},
      {"an entry above 9", std::string(80, '0') + ":"},
  };
  for (const Case& c : cases) {
    Grid81 g{};
    for (int i = 0; i < 81; ++i) g[i] = static_cast<std::uint8_t>(c.puzzle[i] - '0');
    Grid81 untouched{};
    untouched[0] = 7;
    EXPECT_EQ(countSolutions(g, 2, &untouched), 0) << c.what;
    EXPECT_EQ(untouched[0], 7) << c.what << ": no solution must leave the output alone";
  }
}

TEST(ExactSolverTest, GridTextRoundTripAndChecks) {
  EXPECT_FALSE(parseGrid("123").has_value());
  EXPECT_FALSE(parseGrid(std::string(80, '0') + "x").has_value());
  const auto dotted = parseGrid(std::string(80, '.') + "5");
  ASSERT_TRUE(dotted.has_value());
  EXPECT_EQ(gridToString(*dotted), std::string(80, '0') + "5");
  EXPECT_EQ(countGivens(grid(kEasyFirst)), 31);

  const Grid81 solution = grid(kEasyFirstSolution);
  EXPECT_TRUE(isCompleteGrid(solution));
  EXPECT_TRUE(givensMatchSolution(grid(kEasyFirst), solution));
  Grid81 swapped = solution;
  std::swap(swapped[0], swapped[1]);  // rows still hold 1-9, columns no longer do
  EXPECT_FALSE(isCompleteGrid(swapped));
  EXPECT_FALSE(givensMatchSolution(swapped, solution));
  Grid81 boxClash = solution;  // a Latin square that is no sudoku: boxes repeat
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) boxClash[r * 9 + c] = static_cast<std::uint8_t>((r + c) % 9 + 1);
  }
  EXPECT_FALSE(isCompleteGrid(boxClash));
}

}  // namespace
}  // namespace sudoku::logic
