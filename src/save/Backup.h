// Backup: the player's whole progress in one text, to keep elsewhere and bring back on another
// phone: the saved game (with the record of its hints and lives), the statistics, the settings and
// the puzzles already dealt. The text is
// versioned, readable by a person, and holds each file byte for byte, so that a restore gives
// back exactly what was backed up:
//
//   sudoku-backup 1
//   file sudoku-statistics.txt 71
//   sudoku-statistics 1
//   level Easy played 3 won 2 streak 1 best 183250 total 402000
//   file %5Cboard_data.ini 640
//   ...the 640 bytes of the saved game...
//   sum 3f9a0c41d2e8b675
//
// Each "file" line gives the file's name and its length in bytes; its bytes follow, then a line
// break. Only the files the data directory holds are there, in the order of kFiles. The "sum"
// line is the 64-bit FNV-1a of every byte before it, in hexadecimal: a text cut short, edited or
// mangled on its way is found out. A restore replaces the files with the backup's, and removes
// those of kFiles the backup does not hold.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace backup {

inline constexpr int kVersion = 1;

// The files a backup holds, by name in the data directory, in their order.
const std::vector<std::string>& kFiles();

struct Backup {
  std::vector<std::pair<std::string, std::string>> files;  // name, text
  bool operator==(const Backup&) const = default;
};

// What a backup holds, in the words a player reads before replacing anything.
struct Summary {
  int games_played = 0;
  bool has_saved_game = false;
  std::string saved_level;  // the saved game's level label
  std::string saved_time;   // the saved game's time as the clock shows it
};

// The data directory's files as a backup, and its text.
Backup gather();
std::string toText(const Backup& b);

// The backup in `text`, or nothing with why not as a phrase for the player: not a backup of this
// game, made by a newer version, or damaged (and how).
std::optional<Backup> parseText(const std::string& text, std::string& why);

Summary summarize(const Backup& b);

// Replaces the data directory's files with the backup's; false with why when a file could not
// be written, having changed nothing.
bool restore(const Backup& b, std::string& why);

}  // namespace backup
