// The daily puzzle in the statistics: which days were solved, the streak of days in a row, and
// the file line that keeps them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzles/Today.h"
#include "save/Stats.h"

namespace {

// Builds statistics by passing days one at a time, in the order given, to the same call that
// records a solved daily puzzle. The tests below check the streak counted back from a given today,
// the text line that stores the days and must read back equal, and the day numbers that tell
// whether two dates are neighbours.
stats::Stats solved(const std::vector<std::string>& days) {
  stats::Stats s;
  for (const std::string& day : days) stats::dailySolved(s, day);
  return s;
}

TEST(DailyStats, TheStreakCountsDaysInARowUpToTodayOrYesterday) {
  struct Case {
    const char* what;
    std::vector<std::string> days;
    const char* today;
    // The run may end today or yesterday, so an unsolved today does not break it yet. In the gap
    // case, the 10th, 9th, 8th and 7th count and the missing 6th stops it at 4.
    int streak;
  } cases[] = {
      {"none", {}, "2027-01-10", 0},
      {"today", {"2027-01-10"}, "2027-01-10", 1},
      {"yesterday still counts", {"2027-01-08", "2027-01-09"}, "2027-01-10", 2},
      {"a day missed ends it", {"2027-01-07", "2027-01-08"}, "2027-01-10", 0},
      {"a gap further back", {"2027-01-05", "2027-01-07", "2027-01-08", "2027-01-09", "2027-01-10"}, "2027-01-10", 4},
      {"across a month and a leap day", {"2028-02-28", "2028-02-29", "2028-03-01"}, "2028-03-01", 3},
      {"across a year", {"2026-12-31", "2027-01-01"}, "2027-01-01", 2},
      {"solved out of order", {"2027-01-10", "2027-01-08", "2027-01-09"}, "2027-01-10", 3},
      {"the same day twice", {"2027-01-10", "2027-01-10"}, "2027-01-10", 1},
      {"a day after today (the phone's clock went back)", {"2027-01-11"}, "2027-01-10", 0},
      {"no date known", {"2027-01-10"}, "", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(stats::dailyStreak(solved(c.days), c.today), c.streak) << c.what;
  // Days end up sorted and unique whatever the order of solving, and text that is no date is
  // dropped.
  EXPECT_EQ(solved({"2027-01-10", "2027-01-08", "2027-01-10", "bad"}).daily_solved,
            (std::vector<std::string>{"2027-01-08", "2027-01-10"}));
}

TEST(DailyStats, TheDaysAreKeptInTheFileAndNothingElseReadsAsThem) {
  const stats::Stats s = solved({"2027-01-02", "2027-01-03"});
  const std::string text = stats::toText(s);
  EXPECT_NE(text.find("\ndaily 2027-01-02 2027-01-03\n"), std::string::npos) << text;
  std::string why;
  EXPECT_EQ(stats::parseText(text, why), s);
  EXPECT_EQ(stats::toText(stats::Stats{}).find("daily"), std::string::npos) << "no line until a daily is solved";
  // In turn: no days, descending, repeated, an impossible date, a two-digit year.
  for (const char* line :
       {"daily", "daily 2027-01-03 2027-01-02", "daily 2027-01-02 2027-01-02", "daily 2027-02-30", "daily 27-01-02"}) {
    EXPECT_FALSE(stats::parseText("sudoku-statistics 1\n" + std::string(line) + "\n", why).has_value()) << line;
  }
}

TEST(DailyStats, DatesReadOnlyAsRealDays) {
  EXPECT_EQ(today::dayNumber("1970-01-01"), 0);
  // 30 years of 365 days, 7 leap days, then 31 + 29 days of 2000 make 11017.
  EXPECT_EQ(today::dayNumber("2000-03-01"), 11017);
  EXPECT_EQ(*today::dayNumber("2028-03-01") - *today::dayNumber("2028-02-28"), 2);
  // 2100 is no leap year, being a century not divisible by 400.
  for (const char* bad : {"2027-02-29", "2100-02-29", "1899-12-31", "2027-1-01", "2027-01-01 ", "", "2027-13-01"}) {
    EXPECT_FALSE(today::dayNumber(bad).has_value()) << bad;
  }
}

}  // namespace
