#include "help/PuzzleLogic.h"

#ifdef SUDOKU_LINKED_PUZZLE_LOGIC
#include "logic/FreshPuzzles.h"
#include "puzzles/GameLevels.h"
#endif

namespace help {
namespace {

#ifdef SUDOKU_LINKED_PUZZLE_LOGIC
using namespace sudoku::logic;

static_assert(kLevelCount == static_cast<int>(kGameLevels.size()), "the grader has a band for each game level");

std::optional<Level> levelOf(std::string_view key) {
  for (size_t i = 0; i < kGameLevels.size(); ++i) {
    if (kGameLevels[i].key == key) return static_cast<Level>(i);
  }
  return std::nullopt;
}

std::vector<int> numbers(const Grid81& grid) { return std::vector<int>(grid.begin(), grid.end()); }

MadeGame gameOf(Level level, const MadePuzzle& made) {
  return {std::string(kGameLevels[static_cast<size_t>(level)].key), numbers(made.givens), numbers(made.solution)};
}

LogicAnswer linkedFresh(std::string_view level, std::uint64_t seed, MadeGame& out) {
  const auto known = levelOf(level);
  if (!known) return LogicAnswer::Unavailable;
  const auto made = makeLevelPuzzle(*known, seed);
  if (!made) return LogicAnswer::Unavailable;
  out = gameOf(*known, *made);
  return LogicAnswer::Replied;
}

LogicAnswer linkedDaily(std::string_view date, MadeGame& out) {
  const auto day = parseDate(date.data(), date.size());
  if (!day) return LogicAnswer::Unavailable;
  const auto made = makeDailyPuzzle(*day);
  if (!made) return LogicAnswer::Unavailable;
  out = gameOf(made->level, made->puzzle);
  return LogicAnswer::Replied;
}

LogicAnswer linkedCheck(const std::vector<int>& givens, PuzzleVerdict& out) {
  Grid81 grid{};
  for (size_t i = 0; i < grid.size() && i < givens.size(); ++i) {
    grid[i] = static_cast<std::uint8_t>(givens[i] >= 0 && givens[i] <= 9 ? givens[i] : 0);
  }
  const sudoku::logic::PuzzleVerdict v = checkPuzzle(grid);
  out = {};
  out.solutions = v.solutions;
  out.clashes = v.clashes;
  if (v.solutions == 1) {
    out.solution = numbers(v.solution);
    for (int l = 0; l < kLevelCount; ++l) {
      if (gradeBand(static_cast<Level>(l)).contains(v.hardest)) {
        out.level = std::string(kGameLevels[static_cast<size_t>(l)].key);
      }
    }
  }
  return LogicAnswer::Replied;
}

const PuzzleLogic kLinked{&linkedFresh, &linkedDaily, &linkedCheck};
const PuzzleLogic* current = &kLinked;
#else
const PuzzleLogic* current = nullptr;
#endif

}  // namespace

const PuzzleLogic* puzzleLogic() { return current; }
void setPuzzleLogic(const PuzzleLogic* logic) { current = logic; }

}  // namespace help
