#include "help/StepFinder.h"

#include "help/PlayHelp.h"

#ifdef SUDOKU_LINKED_STEP_FINDER
#include "techniques/StepBytes.h"
#endif

namespace help {
namespace {

#ifdef SUDOKU_LINKED_STEP_FINDER
FinderAnswer linkedFinder(const std::uint8_t* board, std::size_t size, std::vector<std::uint8_t>& reply) {
  reply = sudoku::techniques::answerBoard(board, size);
  return FinderAnswer::Replied;
}
StepFinder current = &linkedFinder;
#else
StepFinder current = nullptr;
#endif

}  // namespace

StepFinder stepFinder() { return current; }
void setStepFinder(StepFinder finder) { current = finder; }
void stepFinderArrived(bool available) { PlayHelp::stepFinderArrived(available); }

}  // namespace help
