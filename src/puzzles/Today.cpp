#include "puzzles/Today.h"

#include <ctime>
#include <utility>

namespace today {
namespace {
std::string& fixed() {
  static std::string date;
  return date;
}

#ifndef __EMSCRIPTEN__
std::string twoDigits(int n) { return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)}; }
#endif
}  // namespace

std::string date() {
  if (!fixed().empty()) return fixed();
#ifdef __EMSCRIPTEN__
  // The page tells the date (its time zone lives in JavaScript): until it does, none is known.
  return {};
#else
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return {};
  return std::to_string(local.tm_year + 1900) + "-" + twoDigits(local.tm_mon + 1) + "-" + twoDigits(local.tm_mday);
#endif
}

void fixDate(std::string date) { fixed() = std::move(date); }

std::optional<long> dayNumber(std::string_view date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
  int part[3] = {};
  const int from[3] = {0, 5, 8}, count[3] = {4, 2, 2};
  for (int p = 0; p < 3; ++p) {
    for (int i = from[p]; i < from[p] + count[p]; ++i) {
      if (date[static_cast<size_t>(i)] < '0' || date[static_cast<size_t>(i)] > '9') return std::nullopt;
      part[p] = part[p] * 10 + (date[static_cast<size_t>(i)] - '0');
    }
  }
  int y = part[0];
  const int m = part[1], d = part[2];
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (y < 1900 || m < 1 || m > 12 || d < 1 || d > (m == 2 && leap ? 29 : kDays[m - 1])) return std::nullopt;
  // Counted in eras of 400 years that start on 1 March, so that a leap day ends its year.
  y -= m <= 2;
  const long era = y / 400;
  const long year_of_era = y - era * 400;
  const long day_of_year = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

}  // namespace today
