// AsideFiles: a file of the game's own that the game will not use (a damaged saved game,
// statistics or settings) is kept beside it under a name that tells when it was moved:
// "<name>.bad-<UTC time>-<count>", such as "%5Cboard_data.ini.bad-20250101T120000Z-01", the count
// keeping files of the same second apart and in order. The newest few copies of each file stay;
// older ones are removed, each with a log line, so nothing the player had is lost at once and
// the directory never fills up.
#pragma once

#include <optional>
#include <string>

namespace aside_files {

// How many copies of a file moved aside are kept at least.
inline constexpr int kKept = 5;

// Moves `dir`/`name` aside under its stamped name. Answers the new path, or nothing with `error`
// saying why when it could not be moved.
std::optional<std::string> moveAside(const std::string& dir, const std::string& name, std::string& error);

// Removes all but the newest kKept copies of `name` moved aside in `dir`, with a line for each.
void prune(const std::string& dir, const std::string& name);

}  // namespace aside_files
