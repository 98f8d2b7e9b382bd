// The hint finder as a WebAssembly module of its own (hints.wasm): the technique code and the
// words of its steps, which the web game leaves out of its first download. It has its own memory
// and talks in plain bytes (techniques/StepBytes.h): the page writes a board into hint_board(),
// calls hint_find() and reads the reply from hint_reply().
//
// Beside it the exact solver, the grader and the puzzle maker (logic/FreshPuzzles.h), which reuse
// the techniques: a fresh puzzle of a level, the day's puzzle and the verdict on a typed-in one,
// each written to puzzle_io() as bytes (see the exports below).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "logic/FreshPuzzles.h"
#include "techniques/StepBytes.h"

namespace {

std::uint8_t board[sudoku::techniques::kBoardBytes];
std::vector<std::uint8_t> reply;

// In: 81 givens for puzzle_check. Out: what each export says it writes.
std::uint8_t puzzle[256];

int writeMade(const sudoku::logic::MadePuzzle& made, int at) {
  for (int i = 0; i < 81; ++i) {
    puzzle[at + i] = made.givens[static_cast<std::size_t>(i)];
    puzzle[at + 81 + i] = made.solution[static_cast<std::size_t>(i)];
  }
  return at + 162;
}

}  // namespace

extern "C" {

__attribute__((export_name("hint_board"))) std::uint8_t* hint_board() { return board; }

// Finds the step on the board of `size` bytes written at hint_board(); answers the reply's length.
__attribute__((export_name("hint_find"))) int hint_find(int size) {
  // A size other than a board's is no board (and is never read past the buffer).
  if (size == static_cast<int>(sizeof board)) {
    reply = sudoku::techniques::answerBoard(board, sizeof board);
  } else {
    reply.clear();
  }
  return static_cast<int>(reply.size());
}

__attribute__((export_name("hint_reply"))) const std::uint8_t* hint_reply() { return reply.data(); }

__attribute__((export_name("puzzle_io"))) std::uint8_t* puzzle_io() { return puzzle; }

// A fresh puzzle of level 0-3 (the game's level order) from the 64-bit seed high:low: writes the
// 81 givens and the 81 digits of the solution; answers 162, or 0 when none was made.
__attribute__((export_name("puzzle_fresh"))) int puzzle_fresh(int level, unsigned high, unsigned low) {
  if (level < 0 || level >= sudoku::logic::kLevelCount) return 0;
  const auto made = sudoku::logic::makeLevelPuzzle(static_cast<sudoku::logic::Level>(level),
                                                   (static_cast<std::uint64_t>(high) << 32) | low);
  return made ? writeMade(*made, 0) : 0;
}

// The day's puzzle: writes its level (0-3), then the givens and the solution; answers 163, or 0
// for a day that is no date.
__attribute__((export_name("puzzle_daily"))) int puzzle_daily(int year, int month, int day) {
  const sudoku::logic::Date date{year, month, day};
  const std::string text = sudoku::logic::dateText(date);
  if (!sudoku::logic::parseDate(text.data(), text.size())) return 0;
  const auto daily = sudoku::logic::makeDailyPuzzle(date);
  if (!daily) return 0;
  puzzle[0] = static_cast<std::uint8_t>(daily->level);
  return writeMade(daily->puzzle, 1);
}

// The verdict on the 81 givens at puzzle_io(): writes the count of solutions (0, 1, or 2 for
// more), the level its grade falls in (0-3, 255 when it needs guessing), the count of clashing
// givens and their squares, then the 81 digits of the solution when there is one; answers the
// length.
__attribute__((export_name("puzzle_check"))) int puzzle_check() {
  sudoku::logic::Grid81 givens{};
  for (int i = 0; i < 81; ++i) givens[static_cast<std::size_t>(i)] = puzzle[i] <= 9 ? puzzle[i] : 0;
  const sudoku::logic::PuzzleVerdict v = sudoku::logic::checkPuzzle(givens);
  int at = 0;
  puzzle[at++] = static_cast<std::uint8_t>(v.solutions);
  std::uint8_t level = 255;
  for (int l = 0; l < sudoku::logic::kLevelCount; ++l) {
    if (v.solutions == 1 && gradeBand(static_cast<sudoku::logic::Level>(l)).contains(v.hardest)) {
      level = static_cast<std::uint8_t>(l);
    }
  }
  puzzle[at++] = level;
  puzzle[at++] = static_cast<std::uint8_t>(v.clashes.size());
  for (int square : v.clashes) puzzle[at++] = static_cast<std::uint8_t>(square);
  if (v.solutions == 1) {
    for (int i = 0; i < 81; ++i) puzzle[at++] = v.solution[static_cast<std::size_t>(i)];
  }
  return at;
}
}
