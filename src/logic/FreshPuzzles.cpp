/*
 * Makes puzzles from a seed or a calendar date and judges grids that come from outside. A date is
 * turned into a weekday, which picks the level, and into a number, which picks the seed; both then
 * go through the same attempt loop as any fresh puzzle. Nothing here keeps state between calls.
 * Judging a grid goes from the cheap test to the costly ones: clashes, then counting solutions,
 * then grading.
 */
#include "logic/FreshPuzzles.h"

#include "logic/ExactSolver.h"
#include "logic/LogicalSolver.h"
#include "logic/Random.h"

namespace sudoku::logic {

namespace {

// Mixed into each day's seed, so that no day's puzzle is a puzzle of some other seed's run.
constexpr std::uint64_t kDailySeed = 0x5D41A7E2C3B10F97ull;

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month indexes the table, so it must already be 1 to 12; parseDate tests it before calling.
int daysIn(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long daysFromCivil(int y, int m, int d) {
  // Counts years from March, so that a leap day falls at the year's end and shifts no other month:
  // 1 January becomes day 306 of the year before.
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

std::optional<MadePuzzle> makeLevelPuzzle(Level level, std::uint64_t seed, int attempts) {
  const LogicalSolver grader;
  const GradeBand band = gradeBand(level);
  for (int attempt = 0; attempt < attempts; ++attempt) {
    // Each attempt has its own random stream, so the result is that of the lowest attempt number
    // that succeeds, and raising the limit never changes a puzzle already found.
    Random random(mixSeed(seed, static_cast<std::uint64_t>(attempt)));
    if (auto made = makePuzzle(band, kFreshGivens, random, grader)) return made;
  }
  return std::nullopt;
}

std::optional<Date> parseDate(const char* text, std::size_t size) {
  // The length is tested first, which keeps every later index inside the text.
  if (size != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto number = [&](int from, int count, int& out) {
    out = 0;
    for (int i = from; i < from + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  Date date;
  if (!number(0, 4, date.year) || !number(5, 2, date.month) || !number(8, 2, date.day)) return std::nullopt;
  if (date.year < 1900 || date.month < 1 || date.month > 12) return std::nullopt;
  if (date.day < 1 || date.day > daysIn(date.year, date.month)) return std::nullopt;
  return date;
}

std::string dateText(const Date& date) {
  // The dashes come from this fill; the digits are written around positions 4 and 7.
  std::string out(10, '-');
  auto put = [&](int at, int count, int value) {
    for (int i = at + count - 1; i >= at; --i, value /= 10)
      out[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
  };
  put(0, 4, date.year);
  put(5, 2, date.month);
  put(8, 2, date.day);
  return out;
}

int weekday(const Date& date) {
  // 1970-01-01 was a Thursday (3 when Monday is 0).
  const long days = daysFromCivil(date.year, date.month, date.day);
  // The remainder is negative for days before 1970, hence the added 7: day -1 gives (-1 + 7 + 3) %
  // 7 = 2, a Wednesday.
  return static_cast<int>(((days % 7) + 7 + 3) % 7);
}

Level dailyLevel(const Date& date) {
  static constexpr Level kWeek[7] = {Level::Easy, Level::Easy, Level::Medium,  Level::Medium,
                                     Level::Hard, Level::Hard, Level::VeryHard};
  return kWeek[weekday(date)];
}

std::optional<DailyPuzzle> makeDailyPuzzle(const Date& date) {
  const Level level = dailyLevel(date);
  // Year 2000, month 3, day 5 becomes 20000305, so no two valid dates share a number.
  const auto day = static_cast<std::uint64_t>(date.year * 10000 + date.month * 100 + date.day);
  auto made = makeLevelPuzzle(level, mixSeed(kDailySeed, day));
  if (!made) return std::nullopt;
  return DailyPuzzle{level, *made};
}

PuzzleVerdict checkPuzzle(const Grid81& givens) {
  PuzzleVerdict verdict;
  for (int i = 0; i < 81; ++i) {
    if (givens[i] == 0) continue;
    const int r = i / 9, c = i % 9;
    for (int j = 0; j < 81; ++j) {
      if (j == i || givens[j] != givens[i]) continue;
      const int rj = j / 9, cj = j % 9;
      if (rj == r || cj == c || (rj / 3 == r / 3 && cj / 3 == c / 3)) {
        verdict.clashes.push_back(i);
        // One clash is enough to list a given, so none appears twice; its partner is listed on its
        // own turn.
        break;
      }
    }
  }
  if (!verdict.clashes.empty()) return verdict;
  // A limit of 2 is enough to tell one solution from several. The solution is filled in either
  // case, so it counts only when solutions is 1.
  verdict.solutions = countSolutions(givens, 2, &verdict.solution);
  if (verdict.solutions == 1) verdict.hardest = gradePuzzle(givens);
  return verdict;
}

}  // namespace sudoku::logic
