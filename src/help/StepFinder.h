// Where the hints' step finder lives. Natively the technique code is linked into the game and
// answers at once; the web game leaves it out of its first download and asks its host for it
// by name (engine/Host.h, the request "hints"), which the page answers from a module of its own that
// it fetches the first time a hint is wanted, so for a while it may not be there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace help {

enum class FinderAnswer : std::uint8_t {
  Replied,      // the reply is filled in (techniques/StepBytes.h)
  Pending,      // the finder is on its way: the hint that asked follows once it is there
  Unavailable,  // the finder could not be had
};

// Finds the next step on a board's message and fills in the reply.
using StepFinder = FinderAnswer (*)(const std::uint8_t* board, std::size_t size, std::vector<std::uint8_t>& reply);

// The host's service that finds steps: a board's message in, the reply out.
inline constexpr const char* kStepFinderService = "hints";

// The finder that asks the current engine's host. While the host's finder is on its way, the
// hint that asked goes on once the host's front end says it arrived (Engine::serviceArrived).
FinderAnswer hostStepFinder(const std::uint8_t* board, std::size_t size, std::vector<std::uint8_t>& reply);

// The finder the hints ask: the linked technique code where the build links it (native builds),
// else the host's; a test may set another.
StepFinder stepFinder();
void setStepFinder(StepFinder finder);

}  // namespace help
