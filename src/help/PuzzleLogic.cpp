/*
 * Supplies fresh games, daily games and checks of a board's givens through a table of three
 * functions. One table asks the host in plain bytes; the other, built only with
 * SUDOKU_LINKED_PUZZLE_LOGIC, calls logic linked into the program and is then the one in use at
 * the start. Callers take the table from puzzleLogic(), and setPuzzleLogic swaps it. Levels reach
 * the host and come back as positions in kGameLevels, so both ends must keep the same order.
 * Results are to be read only after Replied, since other answers may leave them untouched or half
 * filled.
 */
#include "help/PuzzleLogic.h"

#include "engine/Engine.h"
#include "puzzles/GameLevels.h"
#include "puzzles/Today.h"

#ifdef SUDOKU_LINKED_PUZZLE_LOGIC
#include "logic/FreshPuzzles.h"
#endif

namespace help {
namespace {

// ---- the host's logic: each call a request of plain bytes (engine/Host.h) ----
//
//   "fresh-puzzle"  in: the level's index in the level table
//                   out: 81 givens, then 81 solution digits
//   "daily-puzzle"  in: the year (two bytes, high first), the month, the day
//                   out: the level's index, then 81 givens and 81 solution digits
//   "puzzle-check"  in: 81 givens
//                   out: the count of solutions, the level's index (past the table when none), the
//                   clashes' count and squares, then the solution when there is exactly one

LogicAnswer ask(std::string_view service, const std::uint8_t* data, std::size_t size,
                std::vector<std::uint8_t>& reply) {
  switch (engine::Engine::current().host().request(service, data, size, reply)) {
    case engine::Reply::Replied:
      // A reply without bytes carries no answer, so it counts as unavailable.
      return reply.empty() ? LogicAnswer::Unavailable : LogicAnswer::Replied;
    case engine::Reply::Pending:
      return LogicAnswer::Pending;
    case engine::Reply::Unavailable:
      break;
  }
  return LogicAnswer::Unavailable;
}

// 81 givens then 81 solution digits, from `at`.
bool readMade(const std::vector<std::uint8_t>& bytes, size_t at, MadeGame& made) {
  // Checked before either list is assigned, so a short reply leaves `made` as it was. With `at` 1,
  // as for a daily game, 163 bytes are needed.
  if (bytes.size() < at + 162) return false;
  made.givens.assign(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + 81));
  made.solution.assign(bytes.begin() + static_cast<long>(at + 81), bytes.begin() + static_cast<long>(at + 162));
  return true;
}

// Gives -1 for an unknown key; test for it before narrowing to a byte, where it would turn into
// 255.
int levelIndex(std::string_view key) {
  for (size_t i = 0; i < kGameLevels.size(); ++i) {
    if (kGameLevels[i].key == key) return static_cast<int>(i);
  }
  return -1;
}

// The seed goes unused because the request carries the level alone; linkedFresh does pass it on to
// its maker.
LogicAnswer hostFresh(std::string_view level, std::uint64_t, MadeGame& made) {
  const int index = levelIndex(level);
  if (index < 0) return LogicAnswer::Unavailable;
  const std::uint8_t asked[] = {static_cast<std::uint8_t>(index)};
  std::vector<std::uint8_t> reply;
  const LogicAnswer answer = ask("fresh-puzzle", asked, sizeof asked, reply);
  if (answer != LogicAnswer::Replied) return answer;
  if (!readMade(reply, 0, made)) return LogicAnswer::Unavailable;
  made.level = std::string(level);
  return LogicAnswer::Replied;
}

LogicAnswer hostDaily(std::string_view date, MadeGame& made) {
  // Must come first: `number` below reads fixed positions and subtracts '0' without checks of its
  // own.
  if (!today::dayNumber(date)) return LogicAnswer::Unavailable;
  auto number = [&](size_t from, size_t count) {
    int n = 0;
    for (size_t i = from; i < from + count; ++i) n = n * 10 + (date[i] - '0');
    return n;
  };
  const int year = number(0, 4);
  // For "2025-03-09" the bytes are 7, 233, 3 and 9, as 7 * 256 + 233 = 2025.
  const std::uint8_t asked[] = {static_cast<std::uint8_t>(year >> 8), static_cast<std::uint8_t>(year & 0xff),
                                static_cast<std::uint8_t>(number(5, 2)), static_cast<std::uint8_t>(number(8, 2))};
  std::vector<std::uint8_t> reply;
  const LogicAnswer answer = ask("daily-puzzle", asked, sizeof asked, reply);
  if (answer != LogicAnswer::Replied) return answer;
  // The tests run left to right: the level's index is proved to be inside the table before
  // readMade fills `made`.
  if (reply.empty() || reply[0] >= kGameLevels.size() || !readMade(reply, 1, made)) return LogicAnswer::Unavailable;
  made.level = std::string(kGameLevels[reply[0]].key);
  return LogicAnswer::Replied;
}

LogicAnswer hostCheck(const std::vector<int>& givens, PuzzleVerdict& verdict) {
  std::uint8_t cells[81] = {};
  // Cells beyond a short list stay 0, and so does a number outside 0 to 9; cast unchecked, 260
  // would arrive as 4.
  for (size_t i = 0; i < 81 && i < givens.size(); ++i) {
    cells[i] = static_cast<std::uint8_t>(givens[i] >= 0 && givens[i] <= 9 ? givens[i] : 0);
  }
  std::vector<std::uint8_t> reply;
  const LogicAnswer answer = ask("puzzle-check", cells, sizeof cells, reply);
  if (answer != LogicAnswer::Replied) return answer;
  // The length of 3 is tested first because reply[2], the clashes' count, is read next. With 2
  // clashes the solution starts at byte 5 and the reply needs 86 bytes.
  if (reply.size() < 3 || reply.size() < 3u + reply[2]) return LogicAnswer::Unavailable;
  verdict = {};
  verdict.solutions = reply[0];
  if (reply[1] < kGameLevels.size()) verdict.level = std::string(kGameLevels[reply[1]].key);
  for (size_t i = 0; i < reply[2]; ++i) verdict.clashes.push_back(reply[3 + i]);
  const size_t at = 3u + reply[2];
  if (verdict.solutions == 1) {
    if (reply.size() < at + 81) return LogicAnswer::Unavailable;
    verdict.solution.assign(reply.begin() + static_cast<long>(at), reply.begin() + static_cast<long>(at + 81));
  }
  return LogicAnswer::Replied;
}

const PuzzleLogic kHost{&hostFresh, &hostDaily, &hostCheck};

#ifdef SUDOKU_LINKED_PUZZLE_LOGIC
using namespace sudoku::logic;

// Level values and table positions are cast into each other below. Only the count is checked here,
// so the order of the two must be kept in step by hand.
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

// The puzzle is made within the call, so the answer is never Pending.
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
  // The full name is needed because plain PuzzleVerdict means the type of `out`.
  const sudoku::logic::PuzzleVerdict v = checkPuzzle(grid);
  out = {};
  out.solutions = v.solutions;
  out.clashes = v.clashes;
  // Without exactly one solution, level and solution stay empty. The loop does not stop at a
  // match, so the last band holding `hardest` would win if bands overlapped.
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
const PuzzleLogic* current = &kHost;
#endif

}  // namespace

const PuzzleLogic& hostPuzzleLogic() { return kHost; }

const PuzzleLogic* puzzleLogic() { return current; }
// Keeps the pointer, not a copy: the table must outlive its use, and a null is handed on by
// puzzleLogic() as it is.
void setPuzzleLogic(const PuzzleLogic* logic) { current = logic; }

}  // namespace help
