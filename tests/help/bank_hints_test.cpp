// Every puzzle of the bank is solved by hints alone, each found on what the board shows and
// applied as the game applies it: a placement with its row, column and box losing that note, an
// elimination written as notes (a cell without notes given the candidates it has left).
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include "help/HintBytes.h"
#include "puzzles/GameLevels.h"
#include "techniques/StepBytes.h"
#include "techniques/Steps.h"

namespace {

using sudoku::techniques::Step;
using sudoku::techniques::Technique;

// A cell is not its own peer. For the box, a / 27 gives the band of three rows and (a % 9) / 3 the
// band of three columns: cells 0 and 20 share neither row nor column, but both bands are 0, so
// they are peers.
bool peers(int a, int b) {
  return a != b && (a / 9 == b / 9 || a % 9 == b % 9 || (a / 27 == b / 27 && (a % 9) / 3 == (b % 9) / 3));
}

// A number of 0 is an empty cell. In a mask, digit d is bit d - 1.
struct Board {
  std::array<std::uint8_t, 81> numbers{};
  std::array<std::uint16_t, 81> notes{};  // 0: the player keeps no notes there

  // The mask keeps nine bits: with 1 and 9 among the peers, taken is 0x101 and the result 0x0FE,
  // digits 2 to 8.
  std::uint16_t allowed(int cell) const {
    unsigned taken = 0;
    for (int j = 0; j < 81; ++j) {
      if (numbers[static_cast<size_t>(j)] != 0 && peers(cell, j)) taken |= 1u << (numbers[static_cast<size_t>(j)] - 1);
    }
    return static_cast<std::uint16_t>(~taken & 0x1FFu);
  }
  // What the board shows a cell may hold.
  std::uint16_t shown(int cell) const {
    const std::uint16_t a = allowed(cell);
    return notes[static_cast<size_t>(cell)] != 0 ? static_cast<std::uint16_t>(notes[static_cast<size_t>(cell)] & a) : a;
  }
};

TEST(BankHintsTest, EveryBankPuzzleIsSolvedByHintsOnWhatTheBoardShows) {
  int puzzles = 0;
  for (const GameLevel& level : kGameLevels) {
    const auto bank = level.puzzles();
    for (size_t index = 0; index < bank.size(); ++index) {
      SCOPED_TRACE(std::string(level.key) + " " + std::to_string(index));
      const std::vector<int>& givens = *bank[index].unsolved_data;
      const std::vector<int>& solution = *bank[index].solved_data;
      Board board;
      for (size_t i = 0; i < 81; ++i) board.numbers[i] = static_cast<std::uint8_t>(givens[i]);
      int open = 0;
      for (int g : givens) open += g == 0;
      for (int steps = 0; open > 0; ++steps) {
        ASSERT_LT(steps, 2000);
        // Taken before the step is applied; the eliminations below are checked against it and
        // written from it. Filled cells stay 0.
        std::array<std::uint16_t, 81> candidates{};
        for (int i = 0; i < 81; ++i) {
          if (board.numbers[static_cast<size_t>(i)] == 0) candidates[static_cast<size_t>(i)] = board.shown(i);
        }
        const auto bytes = help::boardToBytes(board.numbers, candidates);
        std::optional<Step> step;
        std::string words;
        ASSERT_TRUE(help::stepFromBytes(sudoku::techniques::answerBoard(bytes.data(), bytes.size()), step, words));
        ASSERT_TRUE(step.has_value()) << "only guessing would get further after " << steps << " steps";
        ASSERT_NE(words.find('\n'), std::string::npos) << "a nudge and a reason";
        // Peers without notes stay at 0, and a peer that loses its last note counts as one without
        // notes again.
        for (const auto& p : step->placements) {
          ASSERT_EQ(p.digit, solution[p.cell]) << words;
          board.numbers[p.cell] = p.digit;
          board.notes[p.cell] = 0;
          --open;
          for (int j = 0; j < 81; ++j) {
            if (peers(p.cell, j))
              board.notes[static_cast<size_t>(j)] &= static_cast<std::uint16_t>(~(1u << (p.digit - 1)));
          }
        }
        // Gathered per cell first, so that several digits ruled out in one cell all go in a single
        // write.
        std::array<std::uint16_t, 81> lost{};
        bool changed = !step->placements.empty();
        for (const auto& e : step->eliminations) {
          ASSERT_NE(e.digit, solution[e.cell]) << words;
          ASSERT_TRUE((candidates[e.cell] >> (e.digit - 1)) & 1u)
              << "rules out what the board does not show: " << words;
          lost[e.cell] = static_cast<std::uint16_t>(lost[e.cell] | (1u << (e.digit - 1)));
          changed = true;
        }
        // A step that changes nothing would leave the same board to be asked about again.
        ASSERT_TRUE(changed) << words;
        for (size_t i = 0; i < 81; ++i) {
          // Candidates 1, 4 and 7 (0x49) losing 4 (0x08) leave notes 1 and 7 (0x41).
          if (lost[i] != 0) board.notes[i] = static_cast<std::uint16_t>(candidates[i] & ~lost[i]);
        }
      }
      ++puzzles;
    }
  }
  // Shows that the loops really went through the bank; the number has to follow its size.
  EXPECT_EQ(puzzles, 200);
}

}  // namespace
