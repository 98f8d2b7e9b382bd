// The calendar date on the player's phone, which picks the day's puzzle: "YYYY-MM-DD" in local
// time. A front end or a script may fix it (the runner's --date); empty when the date cannot be
// known here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace today {

std::string date();
// Fixes the date every later date() answers; an empty text lets the clock answer again.
void fixDate(std::string date);

// Days since 1970-01-01 of a "YYYY-MM-DD" text naming a real day of the years 1900-9999; nothing
// for any other text.
std::optional<long> dayNumber(std::string_view date);

}  // namespace today
