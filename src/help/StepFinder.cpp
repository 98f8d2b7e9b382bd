/*
 * Keeps the one function pointer through which step requests go, starting at the linked technique
 * code when the build has it and at the engine's host otherwise.
 */
#include "help/StepFinder.h"

#include "engine/Engine.h"
#include "help/PlayHelp.h"

#ifdef SUDOKU_LINKED_STEP_FINDER
#include "techniques/StepBytes.h"
#endif

namespace help {
namespace {

#ifdef SUDOKU_LINKED_STEP_FINDER
// Runs within the call, so unlike the host's finder it never answers Pending or Unavailable.
FinderAnswer linkedFinder(const std::uint8_t* board, std::size_t size, std::vector<std::uint8_t>& reply) {
  reply = sudoku::techniques::answerBoard(board, size);
  return FinderAnswer::Replied;
}
StepFinder current = &linkedFinder;
#else
StepFinder current = &hostStepFinder;
#endif

}  // namespace

FinderAnswer hostStepFinder(const std::uint8_t* board, std::size_t size, std::vector<std::uint8_t>& reply) {
  engine::Engine& engine = engine::Engine::current();
  switch (engine.host().request(kStepFinderService, board, size, reply)) {
    case engine::Reply::Replied:
      return FinderAnswer::Replied;
    case engine::Reply::Pending:
      // The board is not kept for later: when the service's fate is known, PlayHelp is told
      // whether it came, and a new request has to be made for the step.
      engine.awaitService(kStepFinderService, [](bool available) { PlayHelp::stepFinderArrived(available); });
      return FinderAnswer::Pending;
    case engine::Reply::Unavailable:
      break;
  }
  return FinderAnswer::Unavailable;
}

StepFinder stepFinder() { return current; }
void setStepFinder(StepFinder finder) { current = finder; }

}  // namespace help
