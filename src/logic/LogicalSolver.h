#pragma once

#include <array>
#include <cstdint>

#include "logic/Grid81.h"
#include "logic/Technique.h"

namespace sudoku::logic {

// What solving a puzzle by logic alone came to.
struct Grade {
  // The hardest technique the solve needed; NeedsGuessing when the techniques
  // ran out before the grid was full. A grid with no empty cell grades as a
  // naked single.
  Technique hardest = Technique::NakedSingle;
  // True when logic filled the whole grid.
  bool solved = false;
  // The grid as far as logic filled it (the solution when `solved`).
  Grid81 grid{};
  // How many steps each technique made (a step is one pass of one technique
  // that placed or ruled out at least one candidate).
  std::array<int, kTechniqueCount> steps{};
};

// Solves a puzzle the way a player would and grades it.
//
// Each step tries the enabled techniques from the easiest (naked single) to
// the hardest (alternating chain) and applies the first one that places a
// digit or rules out a candidate, then starts again from the easiest. The
// grade is the hardest technique any step used. Every technique is sound, so
// a puzzle with more than one solution, or none, ends in NeedsGuessing.
class LogicalSolver {
 public:
  // A solver with every technique enabled.
  LogicalSolver();

  // Leaves a technique out (a puzzle that needs it then grades harder, or
  // needs guessing). Used to show that a puzzle really needs a technique.
  void disable(Technique t);
  void enable(Technique t);
  bool isEnabled(Technique t) const;

  Grade solve(const Grid81& puzzle) const;

 private:
  std::uint32_t enabled_;
};

// The grade of `puzzle` with every technique enabled.
Technique gradePuzzle(const Grid81& puzzle);

}  // namespace sudoku::logic
