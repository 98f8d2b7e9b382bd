#include "save/UtcStamp.h"

#include <ctime>

namespace {

void twoDigits(std::string& out, int value) {
  out += static_cast<char>('0' + value / 10);
  out += static_cast<char>('0' + value % 10);
}

}  // namespace

// The date worked out here rather than by gmtime and strftime: on the web those come as a
// JavaScript date library in the page's download, for one line of a file name.
std::string utcStamp(std::int64_t secondsSinceEpoch) {
  if (secondsSinceEpoch < 0) secondsSinceEpoch = 0;
  const std::int64_t days = secondsSinceEpoch / 86400;
  const int second = static_cast<int>(secondsSinceEpoch % 86400);
  // Days to a civil date in the proleptic Gregorian calendar, counted in eras of 400 years
  // that start on 1 March, so that a leap day falls at the end of its year.
  const std::int64_t z = days + 719468;
  const std::int64_t era = z / 146097;
  const std::int64_t dayOfEra = z - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 is March
  const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

  std::string out = std::to_string(year);
  twoDigits(out, month);
  twoDigits(out, day);
  out += 'T';
  twoDigits(out, second / 3600);
  twoDigits(out, second / 60 % 60);
  twoDigits(out, second % 60);
  out += 'Z';
  return out;
}

std::string utcStampNow() { return utcStamp(static_cast<std::int64_t>(std::time(nullptr))); }
