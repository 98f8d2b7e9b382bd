#pragma once

#include <cstdint>
#include <string_view>

#include "techniques/Technique.h"

namespace sudoku::logic {

using techniques::kTechniqueCount;
using techniques::Technique;
using techniques::techniqueFromName;
using techniques::techniqueName;

// The four levels of the game, in menu order (the game's level table, kGameLevels, holds their
// keys and labels in the same order).
enum class Level : std::uint8_t { Easy, Medium, Hard, VeryHard };

inline constexpr int kLevelCount = 4;

// The grades a level deals, from `easiest` to `hardest`, both included.
struct GradeBand {
  Technique easiest;
  Technique hardest;

  constexpr bool contains(Technique t) const { return t >= easiest && t <= hardest; }
};

// Easy: singles only. Medium: locked candidates or subsets (pairs to quads).
// Hard: fish or wings. VeryHard: chains, but never guessing.
constexpr GradeBand gradeBand(Level level) {
  switch (level) {
    case Level::Easy:
      return {Technique::NakedSingle, Technique::HiddenSingle};
    case Level::Medium:
      return {Technique::Pointing, Technique::HiddenQuad};
    case Level::Hard:
      return {Technique::XWing, Technique::XYZWing};
    case Level::VeryHard:
      return {Technique::SimpleColouring, Technique::AlternatingChain};
  }
  return {Technique::NeedsGuessing, Technique::NeedsGuessing};
}

}  // namespace sudoku::logic
