#pragma once

#include <cstdint>

#include "logic/Grid81.h"

namespace sudoku::logic {

// How much searching a solve took; useful to tell hard puzzles from easy ones.
struct SearchStats {
  std::uint64_t guesses = 0;  // branches tried after propagation stalled
};

// Counts the solutions of `puzzle`, stopping as soon as `limit` have been found,
// and returns the count (0..limit). When `firstSolution` is given and at least
// one solution exists, it receives the first solution found.
//
// Typical uses: `countSolutions(p, 2) == 1` tells a proper puzzle (exactly one
// solution); `countSolutions(p, 1, &s)` solves it.
//
// Candidates are kept as one bitboard per digit (three 27-bit bands of three
// rows each). Naked and hidden singles are propagated to a fixed point, then
// the search branches on a cell with the fewest candidates. Givens that clash
// with each other, or entries above 9, make a puzzle with no solution.
int countSolutions(const Grid81& puzzle, int limit, Grid81* firstSolution = nullptr, SearchStats* stats = nullptr);

// True when `puzzle` has exactly one solution.
bool hasUniqueSolution(const Grid81& puzzle);

}  // namespace sudoku::logic
