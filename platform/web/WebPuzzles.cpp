/*
 * Answers the game's requests for a fresh puzzle, a daily puzzle or a verdict by calling the page
 * and decoding the bytes it hands back. Each request makes one page call, passes the answered
 * length to take, and unpacks the reply only when that gives Replied. Pending and Unavailable go
 * straight back to the caller, and nothing is remembered here between calls. The page keeps the
 * reply until puzzles_take, so each ask is followed directly by its take.
 */
#include "WebPuzzles.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "puzzles/GameLevels.h"
#include "puzzles/Today.h"

// The page's half (page/puzzles.js). Each answers the reply's length in bytes, kept by the page
// for puzzles_take; -1 while it is on its way, -2 when it cannot be had.
extern "C" {
EM_IMPORT(puzzles_fresh) int puzzles_fresh(int level);
EM_IMPORT(puzzles_daily) int puzzles_daily(int year, int month, int day);
EM_IMPORT(puzzles_check) int puzzles_check(const unsigned char* givens);
EM_IMPORT(puzzles_take) void puzzles_take(unsigned char* reply);
}

namespace {

using help::LogicAnswer;

// The reply of a call that answered `length`, or the answer to give when there is none.
LogicAnswer take(int length, std::vector<std::uint8_t>& reply) {
  // Zero counts as unavailable too: the module answers 0 when it made no puzzle, and there would
  // be nothing to decode.
  if (length == -1) return LogicAnswer::Pending;
  if (length <= 0) return LogicAnswer::Unavailable;
  reply.resize(static_cast<size_t>(length));
  puzzles_take(reply.data());
  return LogicAnswer::Replied;
}

// 81 givens then 81 solution digits, from `at`.
bool readMade(const std::vector<std::uint8_t>& bytes, size_t at, help::MadeGame& made) {
  // Checked before anything is written, so a short reply leaves `made` untouched. A daily reply,
  // read from 1, needs 163 bytes.
  if (bytes.size() < at + 162) return false;
  made.givens.assign(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + 81));
  made.solution.assign(bytes.begin() + static_cast<long>(at + 81), bytes.begin() + static_cast<long>(at + 162));
  return true;
}

// The position in kGameLevels is also the level number exchanged with the page, so the table's
// order must stay that of the module's levels.
int levelIndex(std::string_view key) {
  for (size_t i = 0; i < kGameLevels.size(); ++i) {
    if (kGameLevels[i].key == key) return static_cast<int>(i);
  }
  return -1;
}

// The seed goes unused, since the page's call takes only a level.
LogicAnswer webFresh(std::string_view level, std::uint64_t, help::MadeGame& made) {
  const int index = levelIndex(level);
  if (index < 0) return LogicAnswer::Unavailable;
  std::vector<std::uint8_t> reply;
  const LogicAnswer answer = take(puzzles_fresh(index), reply);
  if (answer != LogicAnswer::Replied) return answer;
  if (!readMade(reply, 0, made)) return LogicAnswer::Unavailable;
  made.level = std::string(level);
  return LogicAnswer::Replied;
}

LogicAnswer webDaily(std::string_view date, help::MadeGame& made) {
  // Checked first because the digits below are read at fixed places: "2024-03-09" gives 2024, 3
  // and 9.
  if (!today::dayNumber(date)) return LogicAnswer::Unavailable;
  auto number = [&](size_t from, size_t count) {
    int n = 0;
    for (size_t i = from; i < from + count; ++i) n = n * 10 + (date[i] - '0');
    return n;
  };
  std::vector<std::uint8_t> reply;
  const LogicAnswer answer = take(puzzles_daily(number(0, 4), number(5, 2), number(8, 2)), reply);
  if (answer != LogicAnswer::Replied) return answer;
  if (reply.empty() || reply[0] >= kGameLevels.size() || !readMade(reply, 1, made)) return LogicAnswer::Unavailable;
  made.level = std::string(kGameLevels[reply[0]].key);
  return LogicAnswer::Replied;
}

LogicAnswer webCheck(const std::vector<int>& givens, help::PuzzleVerdict& verdict) {
  unsigned char cells[81] = {};
  // A short list leaves the remaining cells 0, and a number outside 0 to 9 is sent as 0.
  for (size_t i = 0; i < 81 && i < givens.size(); ++i) {
    cells[i] = static_cast<unsigned char>(givens[i] >= 0 && givens[i] <= 9 ? givens[i] : 0);
  }
  std::vector<std::uint8_t> reply;
  const LogicAnswer answer = take(puzzles_check(cells), reply);
  if (answer != LogicAnswer::Replied) return answer;
  // Solutions, level, the clashes' count and squares, then the solution when there is one.
  if (reply.size() < 3 || reply.size() < 3u + reply[2]) return LogicAnswer::Unavailable;
  verdict = {};
  verdict.solutions = reply[0];
  // The module sends 255 for a puzzle without a level; that lies outside the table, so the level
  // keeps its default.
  if (reply[1] < kGameLevels.size()) verdict.level = std::string(kGameLevels[reply[1]].key);
  for (size_t i = 0; i < reply[2]; ++i) verdict.clashes.push_back(reply[3 + i]);
  // With two clashes the solution starts at byte 5, and the reply must hold 86 bytes.
  const size_t at = 3u + reply[2];
  if (verdict.solutions == 1) {
    if (reply.size() < at + 81) return LogicAnswer::Unavailable;
    verdict.solution.assign(reply.begin() + static_cast<long>(at), reply.begin() + static_cast<long>(at + 81));
  }
  return LogicAnswer::Replied;
}

const help::PuzzleLogic kWeb{&webFresh, &webDaily, &webCheck};

}  // namespace

const help::PuzzleLogic& webPuzzleLogic() { return kWeb; }
