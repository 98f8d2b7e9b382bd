// The hint finder's plain-bytes messages. The game and the finder may live in different
// WebAssembly modules, each with its own memory, so they trade bytes and nothing else: the game
// sends a board, the finder answers with the next step and its words.
//
// A board (kBoardBytes):
//   [0]          kStepBytesFormat
//   [1..81]      each cell's digit, 0 for an empty one
//   [82..243]    each cell's true candidates, two bytes (low first), bit d-1 for digit d; 0 for a
//                filled cell
//
// A reply:
//   [0]          kStepBytesFormat
//   [1]          1 when a step was found, 0 when none was (the reply ends here)
//   technique (1), digits (2), house (1, signed), target (1, signed), baseLines (2),
//   coverLines (2), baseRows (1),
//   cells: count (2) then one byte each,
//   chain, placements, eliminations: count (2) then cell and digit (one byte each) each,
//   text: length (2) then its UTF-8 bytes: the nudge, a line break, then the reason
//   (techniques/StepText.h).
// Every number of two bytes is written low byte first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "techniques/Pencilmarks.h"
#include "techniques/Steps.h"

namespace sudoku::techniques {

// Raised whenever a message changes shape: a game and a finder of different builds then refuse
// each other's bytes instead of misreading them.
inline constexpr std::uint8_t kStepBytesFormat = 1;
inline constexpr std::size_t kBoardBytes = 1 + 81 + 81 * 2;

// The finder's side of the exchange.

// The board a message describes: its digits placed, each empty cell left with the candidates the
// message gives it (never more than the digits standing allow). False for a message that is not
// a board of this format.
bool boardFromBytes(const std::uint8_t* bytes, std::size_t size, Pencilmarks& board);

// The reply for a step (none when only guessing would get further) and the words that say it.
std::vector<std::uint8_t> stepToBytes(const std::optional<Step>& step, std::string_view text);

// The words a reply carries for a step: its nudge, a line break, its reason.
std::string hintWords(const Step& step);

// The whole finder: a board's message in, the reply out; an empty reply when the message is not
// a board of this format.
std::vector<std::uint8_t> answerBoard(const std::uint8_t* bytes, std::size_t size);

}  // namespace sudoku::techniques
