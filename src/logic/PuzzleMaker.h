#pragma once

#include <optional>

#include "logic/Grid81.h"
#include "logic/LogicalSolver.h"
#include "logic/Random.h"
#include "logic/Technique.h"

namespace sudoku::logic {

// A puzzle with its solution and grade.
struct MadePuzzle {
  Grid81 givens{};
  Grid81 solution{};
  Technique hardest = Technique::NakedSingle;
};

// The steps that make puzzles: a random solution, a minimal puzzle carved out
// of it, and givens added back until the puzzle has the wanted size while its
// grade stays in a band. Every step draws only on `random`, so one seed makes
// one result.

// A random complete grid: three independent boxes filled at random, completed
// by the exact solver, then shuffled by the grid's symmetries (digit
// relabelling, row and column swaps inside bands and stacks, band and stack
// swaps, transposition).
Grid81 randomSolution(Random& random);

// Empties the filled cells of `start` in random order, keeping each removal
// that leaves exactly one solution. `start` is a solution, or a puzzle with
// exactly one. No given of the result can be removed.
Grid81 minimalPuzzle(const Grid81& start, Random& random);

// Adds givens from `solution` to `puzzle`, one at a time, until it has
// `givens` of them. An addition is kept only if the grade stays within `band`
// (or, while the grade is still above the band, does not fall below it).
// Returns nothing when no addition keeps the grade where it must be.
std::optional<MadePuzzle> raiseToGivens(const Grid81& puzzle, const Grid81& solution, GradeBand band, int givens,
                                        Random& random, const LogicalSolver& grader);

// One attempt at a puzzle of `givens` givens graded within `band`:
// randomSolution, minimalPuzzle, then raiseToGivens. Returns nothing when the
// attempt fails; the next attempt should use a fresh seed.
std::optional<MadePuzzle> makePuzzle(GradeBand band, int givens, Random& random, const LogicalSolver& grader);

}  // namespace sudoku::logic
