// PlayRecord: what the game in play has been through that its saved-game file does not keep, so
// that the saved game's file stays exactly as it always was: how many hints were used, which
// cells a hint filled, the mistakes that "Keep playing" gave back as lives, and whether the game
// reached game over. It is kept beside the saved game, in "sudoku-play-record.txt", one item a
// line:
//
//   sudoku-play-record 1
//   game Easy 12 534678912672195348...   the game it belongs to: level, board index, solution
//   hints 2
//   placed 4 17 30                       cells whose number a hint placed, in order
//   mistakes 3                           mistakes counted before the lives were given back
//   over                                 left out until the game reaches game over
//
// It is written just before the saved game each time that is, so it is never older than the
// saved game it names; a record that names another game, or does not read, is no record (a
// fresh one is written with the next save).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace play_record {

struct Record {
  int hints = 0;
  std::vector<int> placed;  // square indexes, ascending, each once
  int mistakes_given_back = 0;
  bool over = false;

  // A hint put its number into `cell`.
  void placedByHint(int cell);
  bool wasPlacedByHint(int cell) const;
  bool operator==(const Record&) const = default;
};

// The name of a game in the record: its level, board index and 81 solution digits.
std::string gameName(const std::string& level, int board_index, const std::vector<int>& solution);

std::string toText(const std::string& game, const Record& r);
// The record in `text` when it belongs to `game`; nothing otherwise.
std::optional<Record> parseText(const std::string& text, const std::string& game);

constexpr const char* kFileName = "sudoku-play-record.txt";

// The record of the game on the screen: fresh when a game starts, taken from the file when a
// saved game is continued, added to while it is played.
Record& current();

// The file's record of `game`, if it has one.
std::optional<Record> load(const std::string& game);
void save(const std::string& game, const Record& r);
// The game is over for good (won): its record goes with its saved game.
void remove();

}  // namespace play_record
