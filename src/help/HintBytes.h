// The game's side of the hint finder's plain-bytes messages (their layout: techniques/StepBytes.h):
// the board it sends and the step it reads back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "techniques/StepBytes.h"
#include "techniques/Steps.h"

namespace help {

// A board as its numbers (0 for an empty cell) and each empty cell's true candidates.
std::array<std::uint8_t, sudoku::techniques::kBoardBytes> boardToBytes(const std::array<std::uint8_t, 81>& numbers,
                                                                       const std::array<std::uint16_t, 81>& candidates);

// Reads a reply: the step found (none when only guessing would get further) and its words. False,
// with nothing set, for bytes that are not a whole, well-formed reply of this format, so that a
// damaged or foreign reply never turns into a hint.
bool stepFromBytes(const std::vector<std::uint8_t>& reply, std::optional<sudoku::techniques::Step>& step,
                   std::string& text);

}  // namespace help
