// Where the hints' step finder lives: the front end says. Natively the technique code is linked
// into the game and answers at once; the web game leaves it out of its first download and loads
// it as a module of its own the first time a hint is wanted, so for a while it may not be there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace help {

enum class FinderAnswer : std::uint8_t {
  Replied,      // the reply is filled in (techniques/StepBytes.h)
  Pending,      // the finder is on its way: the front end calls stepFinderArrived once it is there
  Unavailable,  // the finder could not be had
};

// Finds the next step on a board's message and fills in the reply.
using StepFinder = FinderAnswer (*)(const std::uint8_t* board, std::size_t size, std::vector<std::uint8_t>& reply);

// The finder the hints ask. Until a front end sets one it is the linked technique code where the
// build links it (native builds), else none (every hint then says it is unavailable).
StepFinder stepFinder();
void setStepFinder(StepFinder finder);
// The front end's word that a finder that was on its way is there (or could not be had): a hint
// that waited for it goes on.
void stepFinderArrived(bool available);

}  // namespace help
