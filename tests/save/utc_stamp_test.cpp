// The time in the name of a file moved aside: the calendar worked out by hand must agree with
// the C library's, across leap days, century years and the turn of each year.
#include <gtest/gtest.h>

#include <ctime>

#include "save/UtcStamp.h"

namespace {

TEST(UtcStamp, NamesTheMomentInUtc) {
  const struct {
    std::int64_t seconds;
    const char* stamp;
  } cases[] = {
      {0, "19700101T000000Z"},
      {-1, "19700101T000000Z"},  // a clock set before 1970 gives the first moment, not a garbled name
      {946684799, "19991231T235959Z"},
      {951827696, "20000229T123456Z"},  // a leap day of a year divisible by 400
      {1735689599, "20241231T235959Z"},
      {4107542400, "21000301T000000Z"},  // 2100 is no leap year: no 29 February before this
      {13574592001, "24000229T080001Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(utcStamp(c.seconds), c.stamp) << c.seconds;
}

TEST(UtcStamp, AgreesWithTheCLibraryDayByDay) {
  // Every day from 1970 to 2130, each at a different time of day.
  for (std::int64_t day = 0; day < 160 * 366; ++day) {
    const std::int64_t seconds = day * 86400 + (day * 7919) % 86400;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char expected[32];
    std::strftime(expected, sizeof expected, "%Y%m%dT%H%M%SZ", &utc);
    ASSERT_EQ(utcStamp(seconds), expected) << seconds;
  }
}

}  // namespace
