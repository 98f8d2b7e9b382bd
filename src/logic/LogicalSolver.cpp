/*
 * Grades a puzzle by running techniques over its pencil marks until the grid is full, broken or
 * stuck. The numeric order of Technique serves three ends: it is the order of trial, the measure
 * of difficulty and the bit position in the enabled mask, so reordering that enum changes grades.
 */
#include "logic/LogicalSolver.h"

#include <cstdint>

#include "techniques/Pencilmarks.h"
#include "techniques/Steps.h"

namespace sudoku::logic {
namespace {

using techniques::Pencilmarks;
using techniques::StepSearch;

constexpr std::uint32_t kAllTechniques = (1u << static_cast<int>(Technique::NeedsGuessing)) - 1;

}  // namespace

LogicalSolver::LogicalSolver() : enabled_(kAllTechniques) {}

void LogicalSolver::disable(Technique t) { enabled_ &= ~(1u << static_cast<int>(t)); }

// Masking with kAllTechniques keeps the NeedsGuessing bit clear, as it is no technique that could
// run.
void LogicalSolver::enable(Technique t) { enabled_ |= (1u << static_cast<int>(t)) & kAllTechniques; }

bool LogicalSolver::isEnabled(Technique t) const { return (enabled_ >> static_cast<int>(t)) & 1u; }

Grade LogicalSolver::solve(const Grid81& puzzle) const {
  Pencilmarks b = Pencilmarks::fromDigits(puzzle);

  Grade grade;
  int hardest = 0;
  while (b.open > 0 && !b.broken) {
    bool progress = false;
    for (int i = 0; i < static_cast<int>(Technique::NeedsGuessing); ++i) {
      const auto t = static_cast<Technique>(i);
      if (!isEnabled(t)) continue;
      // One pass of the technique: everything it finds, each applied as it is found.
      StepSearch pass(b, StepSearch::Mode::Apply);
      if (!techniques::runTechnique(t, pass)) continue;
      ++grade.steps[i];
      if (i > hardest) hardest = i;
      progress = true;
      // Leaving the loop after one successful pass sends the search back to technique 0, so a
      // harder one runs only when every easier enabled one finds nothing.
      break;
    }
    if (!progress) break;
  }
  grade.solved = b.open == 0 && !b.broken;
  grade.hardest = grade.solved ? static_cast<Technique>(hardest) : Technique::NeedsGuessing;
  for (int c = 0; c < 81; ++c) grade.grid[c] = b.value[c];
  return grade;
}

Technique gradePuzzle(const Grid81& puzzle) { return LogicalSolver().solve(puzzle).hardest; }

}  // namespace sudoku::logic
