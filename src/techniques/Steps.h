// One step of human solving: what a technique found on a pencil-marked grid, and the search
// that either applies every step a technique finds (the grader) or stops at the first one (a
// hint).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "techniques/Pencilmarks.h"
#include "techniques/Technique.h"

namespace sudoku::techniques {

// One candidate: a digit in a cell.
struct Candidate {
  std::uint8_t cell = 0;
  std::uint8_t digit = 0;
  friend bool operator==(const Candidate&, const Candidate&) = default;
};

// One instance of a technique and what it proves.
struct Step {
  Technique technique = Technique::NeedsGuessing;
  // The digits the pattern is about, as candidate bits: the single's digit, the locked digit,
  // the subset's digits, the fish's digit, the wing's shared digit, the coloured digit.
  std::uint16_t digits = 0;
  // The unit (0-26, see Geometry) the pattern lives in: the single's or the subset's unit, the
  // pointing box, the line of a box-line reduction; -1 for none.
  std::int8_t house = -1;
  // The unit the step clears: the pointing line, the box of a box-line reduction; -1 for none.
  std::int8_t target = -1;
  // Fish: the base lines and the cover lines as bits (bit i = row or column i), and whether the
  // base lines are rows.
  std::uint16_t baseLines = 0;
  std::uint16_t coverLines = 0;
  bool baseRows = true;
  // The cells whose candidates prove the step, in the order the technique met them (for a wing
  // the pivot first; for a chain its cells from one end to the other).
  std::vector<std::uint8_t> cells;
  // Chains: the candidates from the end assumed false to the end proven true, links alternating
  // strong (at least one is true) and weak (at most one is).
  std::vector<Candidate> chain;
  std::vector<Candidate> placements;
  std::vector<Candidate> eliminations;

  void clear(Technique t);
  friend bool operator==(const Step&, const Step&) = default;
};

// The run of one technique over a grid: each instance it finds is handed to emit(). Applying,
// every instance changes the grid at once and the search goes on (a grader's pass); looking,
// the first instance is kept, the grid is left as it was and the search ends.
class StepSearch {
 public:
  enum class Mode { Apply, FirstOnly };

  StepSearch(Pencilmarks& board, Mode mode) : board(board), mode_(mode) {}

  Pencilmarks& board;

  bool firstOnly() const { return mode_ == Mode::FirstOnly; }
  // A fresh step of technique t to describe the next instance in.
  Step& begin(Technique t) {
    step_.clear(t);
    return step_;
  }
  // Hands the step begun last on. True when the search is to stop.
  bool emit();
  // Applying: whether some step changed the grid. Looking: whether a step was found.
  bool progress() const { return progress_; }
  const Step& found() const { return step_; }

 private:
  Mode mode_;
  bool progress_ = false;
  Step step_;
};

// Runs one technique over the grid: in Apply mode it changes the grid as the grader's pass does
// and answers whether anything changed; in FirstOnly mode it leaves the grid alone and answers
// whether it found a step (then in search.found()).
bool runTechnique(Technique t, StepSearch& search);

// The step a player would take next: the first instance of the easiest technique that gets
// further. Nothing when the grid is full or broken, or when only guessing would get further.
std::optional<Step> nextStep(const Pencilmarks& marks);

}  // namespace sudoku::techniques
