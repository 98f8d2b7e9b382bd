// The hint finder as a WebAssembly module of its own (hints.wasm): the technique code and the
// words of its steps, which the web game leaves out of its first download. It has its own memory
// and talks in plain bytes (techniques/StepBytes.h): the page writes a board into hint_board(),
// calls hint_find() and reads the reply from hint_reply().
#include <cstddef>
#include <cstdint>
#include <vector>

#include "techniques/StepBytes.h"

namespace {

std::uint8_t board[sudoku::techniques::kBoardBytes];
std::vector<std::uint8_t> reply;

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
}
