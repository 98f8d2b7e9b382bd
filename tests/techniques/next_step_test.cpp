// The next-step query the hints ask: for each technique, a board where it is the next step; the
// step it names must be that technique's pattern, found on the board's own candidates, and
// what it proves must agree with the solution.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "logic/ExactSolver.h"
#include "logic/Grid81.h"
#include "logic/TechniqueFixtures.h"
#include "techniques/Pencilmarks.h"
#include "techniques/StepText.h"
#include "techniques/Steps.h"

namespace sudoku::techniques {
namespace {

using logic::Grid81;

bool contains(const std::vector<std::uint8_t>& cells, int c) {
  return std::find(cells.begin(), cells.end(), c) != cells.end();
}
// Both lists are taken by value, so sorting leaves the caller's order alone. Repeated cells still
// count: {3, 3} and {3} differ.
bool sameCells(std::vector<int> a, std::vector<int> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  return a == b;
}
int rowOf(int c) { return c / 9; }
int columnOf(int c) { return c % 9; }
// Cell 40 gives 40 / 27 = 1 and 40 % 9 / 3 = 1, so box 1 * 3 + 1 = 4, the middle one counted from
// 0.
int boxOf(int c) { return (c / 27) * 3 + (c % 9) / 3; }
// Units are numbered 0-8 for rows, 9-17 for columns and 18-26 for boxes; a step's house and target
// are read with the same numbering.
bool inUnit(int c, int u) { return u < 9 ? rowOf(c) == u : u < 18 ? columnOf(c) == u - 9 : boxOf(c) == u - 18; }
// A cell does not see itself, so an elimination in a pattern's own cell fails the checks built on
// this.
bool sees(int a, int b) {
  return a != b && (rowOf(a) == rowOf(b) || columnOf(a) == columnOf(b) || boxOf(a) == boxOf(b));
}
// Digits 1-9 take bits 0-8. The digit must be at least 1, as 0 would shift by a negative count.
unsigned bit(int d) { return 1u << (d - 1); }
// Scans the cells upwards, so the list comes out ascending; callers that compare it with == rely
// on that order.
std::vector<int> placesIn(const Pencilmarks& m, int u, int d) {
  std::vector<int> out;
  for (int c = 0; c < 81; ++c) {
    if (inUnit(c, u) && m.has(c, d)) out.push_back(c);
  }
  return out;
}

// Checks that `step` is an instance of its technique on `m`, from the definitions of the
// patterns rather than from the finder's code.
void expectPattern(const Pencilmarks& m, const Step& step) {
  // Takes the lowest digit of the mask: 0b10000 has four trailing zeros, so d is 5. An empty mask
  // gives 0, which must not reach bit(); the chain cases read their digits from the chain instead.
  const int d = step.digits ? std::countr_zero(static_cast<unsigned>(step.digits)) + 1 : 0;
  for (const Candidate& e : step.eliminations) ASSERT_TRUE(m.has(e.cell, e.digit)) << "not a candidate";
  // A step has to change something, or a walk that applies it would meet the same board again.
  ASSERT_FALSE(step.eliminations.empty() && step.placements.empty());
  const std::vector<int> cells(step.cells.begin(), step.cells.end());
  switch (step.technique) {
    case Technique::NakedSingle:
      ASSERT_EQ(cells.size(), 1u);
      EXPECT_EQ(m.cand[cells[0]], bit(d));
      EXPECT_EQ(step.placements, (std::vector<Candidate>{{step.cells[0], static_cast<std::uint8_t>(d)}}));
      break;
    case Technique::HiddenSingle:
      ASSERT_EQ(cells.size(), 1u);
      EXPECT_EQ(placesIn(m, step.house, d), cells);
      EXPECT_EQ(step.placements, (std::vector<Candidate>{{step.cells[0], static_cast<std::uint8_t>(d)}}));
      break;
    case Technique::Pointing:
    case Technique::BoxLineReduction: {
      // Pointing starts from a box and clears a line; box-line reduction starts from a row or
      // column.
      EXPECT_EQ(step.technique == Technique::Pointing, step.house >= 18);
      EXPECT_EQ(placesIn(m, step.house, d), cells);
      // With every place for d in the house also inside the target, d must fall where the two
      // cross. That is what rules it out in the rest of the target, the only area the eliminations
      // may touch.
      for (int c : cells) EXPECT_TRUE(inUnit(c, step.target));
      for (const Candidate& e : step.eliminations) {
        EXPECT_EQ(e.digit, d);
        EXPECT_TRUE(inUnit(e.cell, step.target) && !inUnit(e.cell, step.house));
      }
      break;
    }
    case Technique::NakedPair:
    case Technique::NakedTriple:
    case Technique::NakedQuad: {
      // The halving expects the next naked size to be two enumerators further on: a distance of 2
      // gives 2 + 2 / 2 = 3 cells for a triple.
      const std::size_t size = 2 + (static_cast<int>(step.technique) - static_cast<int>(Technique::NakedPair)) / 2;
      ASSERT_EQ(cells.size(), size);
      unsigned together = 0;
      for (int c : cells) {
        EXPECT_TRUE(inUnit(c, step.house));
        together |= m.cand[c];
      }
      // As many digits as cells: the cells use up all of these digits, so the other cells of the
      // house lose them.
      EXPECT_EQ(together, step.digits);
      EXPECT_EQ(std::popcount(together), static_cast<int>(size));
      for (const Candidate& e : step.eliminations) {
        EXPECT_TRUE(inUnit(e.cell, step.house) && !contains(step.cells, e.cell));
        EXPECT_TRUE(together & bit(e.digit));
      }
      break;
    }
    case Technique::HiddenPair:
    case Technique::HiddenTriple:
    case Technique::HiddenQuad: {
      const std::size_t size = 2 + (static_cast<int>(step.technique) - static_cast<int>(Technique::HiddenPair)) / 2;
      ASSERT_EQ(std::popcount(static_cast<unsigned>(step.digits)), static_cast<int>(size));
      std::vector<int> places;
      for (int v = 1; v <= 9; ++v) {
        if (!(step.digits & bit(v))) continue;
        for (int c : placesIn(m, step.house, v)) {
          // One cell can hold several of the hidden digits, so it is added only once; otherwise
          // the count of places would exceed the size.
          if (std::find(places.begin(), places.end(), c) == places.end()) places.push_back(c);
        }
      }
      // The places were gathered digit by digit and need not be ascending, so the comparison
      // ignores order.
      EXPECT_TRUE(sameCells(places, cells));
      EXPECT_EQ(cells.size(), size);
      for (const Candidate& e : step.eliminations) {
        EXPECT_TRUE(contains(step.cells, e.cell));
        // A hidden subset clears its own cells of the other digits, the reverse of a naked one,
        // which clears the other cells of its digits.
        EXPECT_FALSE(step.digits & bit(e.digit));
      }
      break;
    }
    case Technique::XWing:
    case Technique::Swordfish:
    case Technique::Jellyfish: {
      // The fish sizes are consecutive enumerators, so nothing is halved here: Jellyfish is 2 + 2
      // = 4 lines.
      const int size = 2 + static_cast<int>(step.technique) - static_cast<int>(Technique::XWing);
      EXPECT_EQ(std::popcount(static_cast<unsigned>(step.baseLines)), size);
      EXPECT_EQ(std::popcount(static_cast<unsigned>(step.coverLines)), size);
      // Lines are bits 0-8 of the two masks. Swapping the roles of row and column here lets one
      // set of checks serve fish based on rows and on columns.
      const auto base = [&](int c) { return step.baseRows ? rowOf(c) : columnOf(c); };
      const auto cover = [&](int c) { return step.baseRows ? columnOf(c) : rowOf(c); };
      // If d in the base lines fits only in an equal number of cover lines, each cover line gets
      // its d from a base line, so d can go from the cover lines everywhere else.
      for (int c = 0; c < 81; ++c) {
        if (!m.has(c, d) || !((step.baseLines >> base(c)) & 1)) continue;
        EXPECT_TRUE((step.coverLines >> cover(c)) & 1) << "a base line's " << d << " outside the cover lines";
        EXPECT_TRUE(contains(step.cells, c));
      }
      for (const Candidate& e : step.eliminations) {
        EXPECT_EQ(e.digit, d);
        EXPECT_TRUE((step.coverLines >> cover(e.cell)) & 1);
        EXPECT_FALSE((step.baseLines >> base(e.cell)) & 1);
      }
      break;
    }
    case Technique::XYWing:
    case Technique::XYZWing: {
      ASSERT_EQ(cells.size(), 3u);
      // The order of the cells matters here: the pivot comes first, then the two pincers.
      const unsigned pivot = m.cand[cells[0]], p1 = m.cand[cells[1]], p2 = m.cand[cells[2]];
      const bool xyz = step.technique == Technique::XYZWing;
      EXPECT_EQ(std::popcount(pivot), xyz ? 3 : 2);
      EXPECT_EQ(std::popcount(p1), 2);
      EXPECT_EQ(std::popcount(p2), 2);
      EXPECT_TRUE(sees(cells[0], cells[1]) && sees(cells[0], cells[2]));
      EXPECT_EQ(p1 & p2, bit(d)) << "the pincers share exactly the digit ruled out";
      // With d = 3, an XY-wing has pivot {1,2} and pincers {1,3} and {2,3}; both sides leave
      // {1,2}. Masking d on the pivot's side too makes the same line hold for an XYZ-wing's pivot
      // {1,2,3}.
      EXPECT_EQ((p1 | p2) & ~bit(d), pivot & ~bit(d));
      if (xyz) {
        EXPECT_TRUE(pivot & bit(d));
      }
      for (const Candidate& e : step.eliminations) {
        EXPECT_EQ(e.digit, d);
        EXPECT_TRUE(sees(e.cell, cells[1]) && sees(e.cell, cells[2]));
        if (xyz) {
          // The pivot of an XYZ-wing may itself be d, so a cell that loses d has to see all three
          // cells.
          EXPECT_TRUE(sees(e.cell, cells[0]));
        }
      }
      break;
    }
    case Technique::SimpleColouring:
      for (int c : cells) EXPECT_TRUE(m.has(c, d));
      for (const Candidate& e : step.eliminations) EXPECT_EQ(e.digit, d);
      break;
    case Technique::XChain:
    case Technique::XYChain:
    case Technique::AlternatingChain: {
      // Links alternate strong, weak, ..., strong: the first end false makes the last true.
      ASSERT_GE(step.chain.size(), 2u);
      // Starting and ending on a strong link takes an odd number of links, hence an even number of
      // candidates: four candidates are joined strong, weak, strong.
      ASSERT_EQ(step.chain.size() % 2, 0u);
      for (std::size_t i = 0; i + 1 < step.chain.size(); ++i) {
        const Candidate a = step.chain[i], b = step.chain[i + 1];
        EXPECT_TRUE(m.has(a.cell, a.digit) && m.has(b.cell, b.digit));
        const bool sameCell = a.cell == b.cell;
        if (step.technique == Technique::XChain) {
          EXPECT_FALSE(sameCell);
        }
        if (i % 2 == 0) {  // strong: a cell with just these two, or a unit with just these two places
          bool strong = sameCell && m.cand[a.cell] == (bit(a.digit) | bit(b.digit));
          for (int u = 0; u < 27 && !strong && !sameCell && a.digit == b.digit; ++u) {
            // The pair is put in ascending order to match what placesIn returns; the link counts
            // as strong as soon as one unit has just these two places.
            strong = placesIn(m, u, a.digit) == std::vector<int>{std::min(a.cell, b.cell), std::max(a.cell, b.cell)};
          }
          if (step.technique == Technique::XYChain) {
            // An XY-chain takes its strong links inside two-candidate cells and its weak links
            // between cells, so the two same-cell checks are opposites.
            EXPECT_TRUE(sameCell);
          }
          EXPECT_TRUE(strong) << "link " << i << " is not strong";
        } else {  // weak: one digit in two cells that see each other, or two digits of one cell
          EXPECT_TRUE(sameCell ? a.digit != b.digit : a.digit == b.digit && sees(a.cell, b.cell))
              << "link " << i << " is not weak";
          if (step.technique == Technique::XYChain) {
            EXPECT_FALSE(sameCell);
          }
        }
      }
      // At least one end of the chain is true. A candidate that cannot stand beside either end is
      // therefore false in both cases.
      const auto weakTo = [](Candidate a, Candidate b) {
        return a.cell == b.cell ? a.digit != b.digit : a.digit == b.digit && sees(a.cell, b.cell);
      };
      for (const Candidate& e : step.eliminations) {
        EXPECT_TRUE(weakTo(e, step.chain.front()) && weakTo(e, step.chain.back()));
      }
      break;
    }
    case Technique::NeedsGuessing:
      FAIL() << "no step is a guess";
  }
}

void apply(Pencilmarks& m, const Step& step) {
  for (const Candidate& p : step.placements) m.place(p.cell, p.digit);
  for (const Candidate& e : step.eliminations) m.eliminate(e.cell, e.digit);
}

// For each technique the grader knows, the fixture puzzle that needs it is taken step by step,
// always the next step, until that technique is the next one.
TEST(NextStepTest, EachTechniqueIsNamedOnABoardWhereItIsTheNextStep) {
  for (const logic::Fixture& f : logic::kFixtures) {
    const Technique wanted = *techniqueFromName(f.technique);
    if (wanted == Technique::NeedsGuessing) continue;
    SCOPED_TRACE(f.technique);
    const Grid81 puzzle = *logic::parseGrid(f.puzzle);
    Grid81 solution{};
    // Counting up to 2 is enough to tell a unique solution from several. Uniqueness matters
    // because each step below is compared with this one solution.
    ASSERT_EQ(logic::countSolutions(puzzle, 2, &solution), 1);

    Pencilmarks marks = Pencilmarks::fromDigits(puzzle);
    bool seen = false;
    // The limit ends a walk that never reaches the technique; seen then stays false and the test
    // fails after the loop.
    for (int steps = 0; steps < 400 && !seen; ++steps) {
      const auto step = nextStep(marks);
      ASSERT_TRUE(step.has_value()) << "stuck after " << steps << " steps";
      for (const Candidate& p : step->placements) ASSERT_EQ(p.digit, solution[p.cell]) << "a wrong placement";
      for (const Candidate& e : step->eliminations) ASSERT_NE(e.digit, solution[e.cell]) << "the solution ruled out";
      // This compares enumerators, so it relies on Technique being declared from easiest to
      // hardest.
      ASSERT_LE(step->technique, wanted) << "an easier technique is always tried first";
      if (step->technique == wanted) {
        seen = true;
        // The pattern has to be checked before apply below changes the marks, since the step
        // describes the board as it was when found.
        expectPattern(marks, *step);
        // Plain words first, the technique's name after them.
        const std::string text = describeStep(*step);
        const std::string named = " (" + stepName(*step) + ")";
        // The last occurrence of the name must end exactly where the text ends.
        EXPECT_EQ(text.rfind(named), text.size() - named.size()) << text;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(nudgeStep(*step).rfind("Look at ", 0), 0u) << nudgeStep(*step);
        EXPECT_EQ(stepName(*step).rfind(f.technique, 0), 0u) << stepName(*step);
      }
      apply(marks, *step);
    }
    EXPECT_TRUE(seen) << "never the next step";
  }
}

TEST(NextStepTest, AFullGridAndABrokenOneHaveNoNextStep) {
  const Grid81 solved =
      *logic::parseGrid("214678935369512874587439126421893657793256481856147293932761548175984362648325719");
  EXPECT_FALSE(nextStep(Pencilmarks::fromDigits(solved)).has_value());
  Grid81 clash = solved;
  // Copies the 2 of the first cell over its neighbour's 1, so the grid stays full but row 1 holds
  // two 2s.
  clash[1] = clash[0];
  EXPECT_FALSE(nextStep(Pencilmarks::fromDigits(clash)).has_value());
  // One cell left open: the naked single that fills it.
  Grid81 one = solved;
  // Cell 40 is row 5, column 5 counted from 1, in box 5, and its solution digit is 5, as the two
  // texts below say.
  one[40] = 0;
  const auto step = nextStep(Pencilmarks::fromDigits(one));
  ASSERT_TRUE(step.has_value());
  EXPECT_EQ(describeStep(*step),
            "Only 5 is left for row 5, column 5: every other number is already in its row, column or box. (Naked "
            "single)");
  EXPECT_EQ(nudgeStep(*step), "Look at box 5: one cell has only one number left that it can hold.");
}

TEST(NextStepTest, CellListsReadAsAPlayerSaysThem) {
  struct Case {
    std::vector<int> cells;
    const char* text;
  };
  const Case cases[] = {
      {{49}, "row 6, column 5"},
      {{46, 45}, "row 6, columns 1 and 2"},
      {{2, 38, 74}, "column 3, rows 1, 5 and 9"},
      {{0, 10, 20}, "row 1, column 1; row 2, column 2 and row 3, column 3"},
  };
  // Indices from 0 become rows and columns from 1: 49 is 5 * 9 + 4, so row 6, column 5. Cells
  // sharing a line are grouped and sorted, as {46, 45} shows; cells sharing neither a row nor a
  // column are listed in full.
  for (const Case& c : cases) EXPECT_EQ(cellsName(c.cells), c.text);
}

}  // namespace
}  // namespace sudoku::techniques
