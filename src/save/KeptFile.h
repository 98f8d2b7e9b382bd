// KeptFile: a small file of the game's own (statistics, the player's settings) in the persistent
// data directory, beside the saved game and never touching it. Written whole or not at all; a
// file that does not read as what it should be is moved aside under a stamped name (the newest
// few are kept, AsideFiles.h) with a log line, so the game goes on with fresh values and the
// player's old file can still be looked at.
//
// A file that is there but cannot be read (the store fails on it: a file the game may not read,
// storage that is blocked) is never written over: the game plays with the defaults, the file
// stays as it is and the log says so, and every write of it is refused until a read of it
// succeeds again (or finds no file).
#pragma once

#include <optional>
#include <string>

namespace kept_file {

// The largest file of our own that is worth reading; anything beyond is not one of ours.
constexpr size_t kLargest = 64 * 1024;

// The full path of `name` in the data directory.
std::string pathOf(const std::string& name);

// The file's text; nothing when there is no file. Something there that is no file of ours (not a
// regular file, far too large) is moved aside as damaged and reads as no file; a file that
// cannot be read is logged, kept as it is and reads as no file.
std::optional<std::string> read(const std::string& name, const std::string& what);

// Whether the last read of the file failed, so that writes of it are refused for now.
bool unreadable(const std::string& name);

// Writes the whole file; a failure is logged and the earlier file stays. `what` names the file
// in log lines ("Statistics", "Settings"). Refused, with a log line, while the file is unreadable.
void write(const std::string& name, const std::string& text, const std::string& what);

// Moves the file aside under its stamped name and logs why.
void moveAside(const std::string& name, const std::string& what, const std::string& why);

}  // namespace kept_file
