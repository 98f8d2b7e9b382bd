// The plain bytes the game and the hint finder trade: a board goes one way, a step and its words
// come back, and what arrives is what was sent. A reply that is damaged or of another build is
// refused rather than read as some other step.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "help/HintBytes.h"
#include "logic/Grid81.h"
#include "logic/TechniqueFixtures.h"
#include "techniques/Pencilmarks.h"
#include "techniques/StepBytes.h"
#include "techniques/StepText.h"
#include "techniques/Steps.h"

namespace {

using sudoku::techniques::Pencilmarks;
using sudoku::techniques::Step;
using sudoku::techniques::Technique;

void apply(Pencilmarks& m, const Step& step) {
  for (const auto& p : step.placements) m.place(p.cell, p.digit);
  for (const auto& e : step.eliminations) m.eliminate(e.cell, e.digit);
}

// For each technique, its fixture walked step by step until it is the next one: the board then
// and that step.
struct Found {
  std::string technique;
  Pencilmarks board;
  Step step;
};
std::vector<Found> stepOfEachTechnique() {
  std::vector<Found> out;
  for (const auto& f : sudoku::logic::kFixtures) {
    const Technique wanted = *sudoku::techniques::techniqueFromName(f.technique);
    if (wanted == Technique::NeedsGuessing) continue;
    Pencilmarks marks = Pencilmarks::fromDigits(*sudoku::logic::parseGrid(f.puzzle));
    for (int steps = 0; steps < 400; ++steps) {
      const auto step = sudoku::techniques::nextStep(marks);
      if (!step) break;
      if (step->technique == wanted) {
        out.push_back({f.technique, marks, *step});
        break;
      }
      apply(marks, *step);
    }
  }
  return out;
}

// The board as the game sends it: its numbers and each empty cell's candidates.
std::array<std::uint8_t, sudoku::techniques::kBoardBytes> sent(const Pencilmarks& m) {
  std::array<std::uint8_t, 81> numbers{};
  std::array<std::uint16_t, 81> candidates{};
  for (int i = 0; i < 81; ++i) {
    numbers[static_cast<size_t>(i)] = m.value[i];
    candidates[static_cast<size_t>(i)] = m.cand[i];
  }
  return help::boardToBytes(numbers, candidates);
}

TEST(HintBytesTest, EveryKindOfStepArrivesAsItWasSentWithItsWords) {
  const std::vector<Found> found = stepOfEachTechnique();
  ASSERT_EQ(found.size(), std::size(sudoku::logic::kFixtures) - 1) << "a step of each technique but guessing";
  for (const Found& f : found) {
    SCOPED_TRACE(f.technique);
    const std::string words = sudoku::techniques::describeStep(f.step);
    std::optional<Step> step;
    std::string text;
    ASSERT_TRUE(help::stepFromBytes(sudoku::techniques::stepToBytes(f.step, words), step, text));
    ASSERT_TRUE(step.has_value());
    EXPECT_EQ(*step, f.step);
    EXPECT_EQ(text, words);

    // The board goes over intact too, and the finder at the far end answers with the same step.
    const auto board = sent(f.board);
    Pencilmarks arrived{};
    ASSERT_TRUE(sudoku::techniques::boardFromBytes(board.data(), board.size(), arrived));
    for (int i = 0; i < 81; ++i) {
      EXPECT_EQ(arrived.value[i], f.board.value[i]) << i;
      EXPECT_EQ(arrived.cand[i], f.board.cand[i]) << i;
    }
    EXPECT_EQ(arrived.open, f.board.open);
    EXPECT_FALSE(arrived.broken);
    ASSERT_TRUE(help::stepFromBytes(sudoku::techniques::answerBoard(board.data(), board.size()), step, text));
    EXPECT_EQ(step, std::optional<Step>(f.step));
    EXPECT_EQ(text, sudoku::techniques::nudgeStep(f.step) + "\n" + words) << "the nudge, then the reason";
  }
}

TEST(HintBytesTest, NoStepArrivesAsNoStep) {
  std::optional<Step> step = Step{};
  std::string text = "left over";
  ASSERT_TRUE(help::stepFromBytes(sudoku::techniques::stepToBytes(std::nullopt, ""), step, text));
  EXPECT_FALSE(step.has_value());
  EXPECT_EQ(text, "");
}

TEST(HintBytesTest, ADamagedOrForeignReplyIsRefused) {
  const std::vector<Found> found = stepOfEachTechnique();
  ASSERT_FALSE(found.empty());
  // A chain: every list of the reply has items.
  const Found& chain = found.back();
  ASSERT_FALSE(chain.step.chain.empty());
  const std::vector<std::uint8_t> good =
      sudoku::techniques::stepToBytes(chain.step, sudoku::techniques::describeStep(chain.step));
  const std::size_t cellsAt = 12;  // after format, found, technique, digits (2), house, target, lines (4), rows
  ASSERT_EQ(good[cellsAt], chain.step.cells.size());

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  auto changed = [&](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> b = good;
    b.at(at) = value;
    return b;
  };
  const std::vector<std::uint8_t> cut(good.begin(), good.end() - 1);
  std::vector<std::uint8_t> longer = good;
  longer.push_back(0);
  const Case cases[] = {
      {"nothing at all", {}},
      {"another build's format", changed(0, sudoku::techniques::kStepBytesFormat + 1)},
      {"neither found nor not", changed(1, 2)},
      {"a technique past the last", changed(2, 200)},
      {"a house past the last unit", changed(5, 27)},
      {"a cell past the board", changed(cellsAt + 2, 81)},
      {"more cells than the bytes hold", changed(cellsAt + 1, 0xFF)},
      {"a chain's digit of 0", changed(cellsAt + 2 + chain.step.cells.size() + 3, 0)},
      {"the text cut short", cut},
      {"bytes after the text", longer},
      {"no step with bytes after it", {sudoku::techniques::kStepBytesFormat, 0, 0}},
  };
  for (const Case& c : cases) {
    std::optional<Step> step = chain.step;
    std::string text = "kept";
    EXPECT_FALSE(help::stepFromBytes(c.bytes, step, text)) << c.what;
    EXPECT_EQ(step, std::optional<Step>(chain.step)) << c.what << ": nothing set";
    EXPECT_EQ(text, "kept") << c.what;
  }
}

TEST(HintBytesTest, TheFinderAnswersNothingToABoardThatIsNotOne) {
  const auto good = sent(Pencilmarks::fromDigits({}));
  auto changed = [&](std::size_t at, std::uint8_t value) {
    auto b = good;
    b.at(at) = value;
    return b;
  };
  const auto foreign = changed(0, sudoku::techniques::kStepBytesFormat + 1);
  const auto digitTen = changed(1 + 40, 10);
  EXPECT_TRUE(sudoku::techniques::answerBoard(foreign.data(), foreign.size()).empty());
  EXPECT_TRUE(sudoku::techniques::answerBoard(digitTen.data(), digitTen.size()).empty());
  EXPECT_TRUE(sudoku::techniques::answerBoard(good.data(), good.size() - 1).empty());
  EXPECT_TRUE(sudoku::techniques::answerBoard(nullptr, 0).empty());
  // Candidates a message gives beyond what the digits allow are not taken.
  sudoku::techniques::Digits81 digits{};
  digits[0] = 5;
  auto board = sent(Pencilmarks::fromDigits(digits));
  board[82 + 2 * 1] = 0xFF;
  board[83 + 2 * 1] = 0x01;
  Pencilmarks arrived{};
  ASSERT_TRUE(sudoku::techniques::boardFromBytes(board.data(), board.size(), arrived));
  EXPECT_EQ(arrived.cand[1], 0x1FF & ~(1u << 4));
}

}  // namespace
