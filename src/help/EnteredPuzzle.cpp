/*
 * Turns the checker's answer about a typed-in grid into the player's message, ruling out clashes,
 * no solution and several solutions in turn, so that a puzzle is set only for a grid that can be
 * played.
 */
#include "help/EnteredPuzzle.h"

#include <algorithm>

#include "help/PuzzleLogic.h"
#include "puzzles/GameLevels.h"

EnteredVerdict judgeEnteredPuzzle(const std::vector<int>& givens) {
  EnteredVerdict verdict;
  const help::PuzzleLogic* logic = help::puzzleLogic();
  if (logic == nullptr || logic->check == nullptr) {
    verdict.text = "Puzzles cannot be checked here";
    return verdict;
  }
  help::PuzzleVerdict v;
  switch (logic->check(givens, v)) {
    case help::LogicAnswer::Replied:
      break;
    case help::LogicAnswer::Pending:
      verdict.text = "Checking...";
      verdict.pending = true;
      return verdict;
    case help::LogicAnswer::Unavailable:
      verdict.text = "Puzzles cannot be checked here";
      return verdict;
  }
  verdict.clashes = v.clashes;
  if (!v.clashes.empty()) {
    verdict.text = "No solution: the marked numbers clash";
  } else if (v.solutions == 0) {
    verdict.text = "No solution";
  } else if (v.solutions > 1) {
    verdict.text = "More than one solution";
  } else if (std::find(givens.begin(), givens.end(), 0) == givens.end()) {
    // A full grid without clashes also has exactly one solution, so the search for a 0 (an empty
    // cell) keeps it from being offered.
    verdict.text = "Already solved: nothing to fill";
  } else {
    const GameLevel* level = findGameLevel(v.level);
    // A grade that matches no bank level plays under the last level's key, and the text then says
    // "beyond" that level's label.
    verdict.level = level != nullptr ? std::string(level->key) : std::string(kGameLevels.back().key);
    verdict.text = "One solution: " +
                   (level != nullptr ? std::string(level->label) : "beyond " + std::string(kGameLevels.back().label));
    verdict.puzzle = OwnPuzzle{std::string(OwnPuzzle::kEntered), givens, v.solution};
  }
  return verdict;
}
