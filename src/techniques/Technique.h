#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sudoku::techniques {

// The solving techniques a player uses, from the easiest to the hardest. The
// grader tries them in this order and a puzzle's grade is the hardest one it
// needs; a hint names the easiest one that gets further on the board.
enum class Technique : std::uint8_t {
  NakedSingle,       // a cell with one candidate left
  HiddenSingle,      // a digit with one place left in a row, column or box
  Pointing,          // a box's candidates for a digit lie in one line: clear the rest of the line
  BoxLineReduction,  // a line's candidates for a digit lie in one box: clear the rest of the box
  NakedPair,         // two cells of a unit holding the same two candidates
  HiddenPair,        // two digits of a unit confined to the same two cells
  NakedTriple,
  HiddenTriple,
  NakedQuad,
  HiddenQuad,
  XWing,             // a digit confined to the same two columns in two rows (or the transpose)
  Swordfish,         // the same with three lines
  Jellyfish,         // the same with four lines
  XYWing,            // a two-candidate pivot and two two-candidate pincers
  XYZWing,           // a three-candidate pivot and two two-candidate pincers
  SimpleColouring,   // two-colouring one digit's conjugate pairs
  XChain,            // an alternating chain on one digit
  XYChain,           // an alternating chain through two-candidate cells
  AlternatingChain,  // an alternating chain mixing both kinds of strong link
  NeedsGuessing,     // none of the above gets further: only trial and error does
};

inline constexpr int kTechniqueCount = static_cast<int>(Technique::NeedsGuessing) + 1;

// The name a maintainer reads in the tables and listings, e.g. "Hidden single".
constexpr std::string_view techniqueName(Technique t) {
  switch (t) {
    case Technique::NakedSingle:
      return "Naked single";
    case Technique::HiddenSingle:
      return "Hidden single";
    case Technique::Pointing:
      return "Pointing";
    case Technique::BoxLineReduction:
      return "Box-line reduction";
    case Technique::NakedPair:
      return "Naked pair";
    case Technique::HiddenPair:
      return "Hidden pair";
    case Technique::NakedTriple:
      return "Naked triple";
    case Technique::HiddenTriple:
      return "Hidden triple";
    case Technique::NakedQuad:
      return "Naked quad";
    case Technique::HiddenQuad:
      return "Hidden quad";
    case Technique::XWing:
      return "X-wing";
    case Technique::Swordfish:
      return "Swordfish";
    case Technique::Jellyfish:
      return "Jellyfish";
    case Technique::XYWing:
      return "XY-wing";
    case Technique::XYZWing:
      return "XYZ-wing";
    case Technique::SimpleColouring:
      return "Simple colouring";
    case Technique::XChain:
      return "X-chain";
    case Technique::XYChain:
      return "XY-chain";
    case Technique::AlternatingChain:
      return "Alternating chain";
    case Technique::NeedsGuessing:
      return "Needs guessing";
  }
  return "";
}

// The technique of that name, or nothing.
constexpr std::optional<Technique> techniqueFromName(std::string_view name) {
  for (int i = 0; i < kTechniqueCount; ++i) {
    const auto t = static_cast<Technique>(i);
    if (techniqueName(t) == name) return t;
  }
  return std::nullopt;
}

}  // namespace sudoku::techniques
