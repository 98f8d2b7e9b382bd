/*
 * Converts between puzzle text and cell numbers, strict when reading and lenient when writing.
 */
#include "puzzles/PuzzleText.h"

#include <utility>

std::optional<std::vector<int>> readPuzzleText(std::string_view text, std::string* why) {
  std::vector<int> givens;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    if (c >= '1' && c <= '9') {
      givens.push_back(c - '0');
    } else if (c == '0' || c == '.' || c == '-') {
      givens.push_back(0);
    } else {
      if (why != nullptr) {
        std::string said = "it holds a character that is no digit";
        // Only printable ASCII is quoted back; a single byte of a multi-byte UTF-8 character would
        // print as a broken fragment.
        if (c > ' ' && c < 0x7F) said = std::string(1, '"').append(1, c).append("\" is no digit");
        *why = std::move(said);
      }
      return std::nullopt;
    }
    // Far too long is told as soon as it is: the count is all that matters then.
    if (givens.size() > 81) break;
  }
  // Reading stops at the 82nd cell, so a bad character after that goes unreported and the message
  // gives no exact count.
  if (givens.size() != 81) {
    if (why != nullptr) {
      if (givens.size() > 81) {
        *why = "it has more than 81 cells";
      } else {
        *why = "it has ";
        *why += std::to_string(givens.size());
        *why += " cells, not 81";
      }
    }
    return std::nullopt;
  }
  return givens;
}

std::string puzzleText(const std::vector<int>& givens) {
  std::string out;
  out.reserve(givens.size());
  // A value outside 1-9 becomes '0', which keeps one character per entry.
  for (int v : givens) out += static_cast<char>(v >= 1 && v <= 9 ? '0' + v : '0');
  return out;
}
