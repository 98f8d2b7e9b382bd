// KeptFile: a small file of the game's own (statistics, the player's settings) in the persistent
// data directory, beside the saved game and never touching it. Written whole or not at all; a
// file that does not read as what it should be is moved aside as "<name>.bad" with a log line, so
// the game goes on with fresh values and the player's old file can still be looked at.
#pragma once

#include <optional>
#include <string>

namespace kept_file {

// The largest file of our own that is worth reading; anything beyond is not one of ours.
constexpr size_t kLargest = 64 * 1024;

// The full path of `name` in the data directory.
std::string pathOf(const std::string& name);

// The file's text; nothing when there is no file. Something there that is no file of ours (not a
// regular file, far too large) is moved aside as damaged and reads as no file; a store that
// cannot read at all is logged and reads as no file, leaving the file alone.
std::optional<std::string> read(const std::string& name, const std::string& what);

// Writes the whole file; a failure is logged and the earlier file stays. `what` names the file
// in log lines ("Statistics", "Settings").
void write(const std::string& name, const std::string& text, const std::string& what);

// Moves the file aside to "<name>.bad" (replacing an older one) and logs why.
void moveAside(const std::string& name, const std::string& what, const std::string& why);

}  // namespace kept_file
