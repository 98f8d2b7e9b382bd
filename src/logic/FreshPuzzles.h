// Puzzles beyond the bank: a fresh puzzle of a level, the puzzle of a calendar day, and the
// verdict on a puzzle a player typed in. Every one is made from its seed (or its date) alone,
// through the seeded Random, so the same seed gives the same bytes on every build and platform.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "logic/Grid81.h"
#include "logic/PuzzleMaker.h"
#include "logic/Technique.h"

namespace sudoku::logic {

// How many givens a fresh puzzle has: as the bank's, 30 or 31.
inline constexpr int kFreshGivens = 30;

// A puzzle of `level`, graded within the level's whole band, made from `seed`. Tries one attempt
// after another (each with its own seed mixed from `seed`), at most `attempts` of them.
std::optional<MadePuzzle> makeLevelPuzzle(Level level, std::uint64_t seed, int attempts = 4000);

// A calendar date, as the player's phone shows it.
struct Date {
  int year = 0;
  int month = 0;  // 1-12
  int day = 0;    // 1-31
  bool operator==(const Date&) const = default;
};

// Reads "YYYY-MM-DD" (a real date of the years 1900-9999); nothing for anything else.
std::optional<Date> parseDate(const char* text, std::size_t size);
// "YYYY-MM-DD".
std::string dateText(const Date& date);
// 0 Monday ... 6 Sunday.
int weekday(const Date& date);

// The level of a day: easy early in the week, harder towards its end, Very Hard on Sunday.
Level dailyLevel(const Date& date);

// The day's puzzle, the same for every player on that date.
struct DailyPuzzle {
  Level level = Level::Easy;
  MadePuzzle puzzle;
};
std::optional<DailyPuzzle> makeDailyPuzzle(const Date& date);

// What a typed-in puzzle comes to.
struct PuzzleVerdict {
  int solutions = 0;                             // 0, 1, or 2 for "more than one"
  std::vector<int> clashes;                      // the givens that clash with another in a row, column or box
  Grid81 solution{};                             // when there is exactly one
  Technique hardest = Technique::NeedsGuessing;  // its grade when there is exactly one
};
PuzzleVerdict checkPuzzle(const Grid81& givens);

}  // namespace sudoku::logic
