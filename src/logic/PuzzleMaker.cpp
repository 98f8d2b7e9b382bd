/*
 * Makes puzzles by filling a grid, stripping it to a minimal puzzle and adding givens back under
 * the grader's control. All the functions draw from the same Random, so adding, dropping or
 * reordering a draw changes what a given seed produces.
 */
#include "logic/PuzzleMaker.h"

#include <utility>

#include "logic/ExactSolver.h"

namespace sudoku::logic {

Grid81 randomSolution(Random& random) {
  // Boxes 0, 4 and 8 share no row or column, so any fill of them is consistent.
  Grid81 seed{};
  for (int box : {0, 4, 8}) {
    int digits[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    random.shuffle(digits, 9);
    for (int k = 0; k < 9; ++k) {
      const int r = (box / 3) * 3 + k / 3, c = (box % 3) * 3 + k % 3;
      seed[r * 9 + c] = static_cast<std::uint8_t>(digits[k]);
    }
  }
  Grid81 filled{};
  // The first completion is enough. It leaves no zero in filled, which the label lookup below
  // relies on when it subtracts 1.
  countSolutions(seed, 1, &filled);

  int label[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  random.shuffle(label, 9);
  int rowMap[9], colMap[9];
  for (int* map : {rowMap, colMap}) {
    int bands[3] = {0, 1, 2};
    random.shuffle(bands, 3);
    for (int b = 0; b < 3; ++b) {
      int inner[3] = {0, 1, 2};
      random.shuffle(inner, 3);
      // Rows stay together with their band, which keeps boxes valid: with bands[0] = 2 and inner =
      // {1, 0, 2}, map[0..2] becomes 7, 6, 8.
      for (int i = 0; i < 3; ++i) map[b * 3 + i] = bands[b] * 3 + inner[i];
    }
  }
  const bool transpose = random.below(2) == 1;
  Grid81 out{};
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const int from = rowMap[r] * 9 + colMap[c];
      const int to = transpose ? c * 9 + r : r * 9 + c;
      out[to] = static_cast<std::uint8_t>(label[filled[from] - 1]);
    }
  }
  return out;
}

Grid81 minimalPuzzle(const Grid81& start, Random& random) {
  Grid81 puzzle = start;
  int order[81];
  for (int i = 0; i < 81; ++i) order[i] = i;
  random.shuffle(order, 81);
  for (int cell : order) {
    const std::uint8_t digit = puzzle[cell];
    if (digit == 0) continue;
    puzzle[cell] = 0;
    // One pass suffices: a digit needed now is still needed once more cells are empty, since fewer
    // givens never remove a solution.
    if (!hasUniqueSolution(puzzle)) puzzle[cell] = digit;
  }
  return puzzle;
}

std::optional<MadePuzzle> raiseToGivens(const Grid81& puzzle, const Grid81& solution, GradeBand band, int givens,
                                        Random& random, const LogicalSolver& grader) {
  MadePuzzle made{puzzle, solution, grader.solve(puzzle).hardest};
  int count = countGivens(puzzle);
  while (count < givens) {
    int empty[81];
    int n = 0;
    for (int i = 0; i < 81; ++i) {
      if (made.givens[i] == 0) empty[n++] = i;
    }
    random.shuffle(empty, n);
    const bool inBand = band.contains(made.hardest);
    bool added = false;
    for (int k = 0; k < n && !added; ++k) {
      const int cell = empty[k];
      made.givens[cell] = solution[cell];
      const Technique t = grader.solve(made.givens).hardest;
      // Above the band any grade from band.easiest up is accepted, even a harder one; once inside,
      // both ends bind, so the grade cannot leave again.
      if (inBand ? band.contains(t) : t >= band.easiest) {
        made.hardest = t;
        added = true;
      } else {
        made.givens[cell] = 0;
      }
    }
    if (!added) return std::nullopt;
    ++count;
  }
  // Catches a puzzle that started with more givens than asked, for which the loop never ran, and
  // one that reached its size while still graded above the band.
  if (count != givens || !band.contains(made.hardest)) return std::nullopt;
  return made;
}

std::optional<MadePuzzle> makePuzzle(GradeBand band, int givens, Random& random, const LogicalSolver& grader) {
  const Grid81 solution = randomSolution(random);
  const Grid81 minimal = minimalPuzzle(solution, random);
  // A grade above the band may go on, since added givens can still bring it down.
  if (grader.solve(minimal).hardest < band.easiest) return std::nullopt;
  return raiseToGivens(minimal, solution, band, givens, random, grader);
}

}  // namespace sudoku::logic
