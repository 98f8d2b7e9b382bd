// The saved-game file's text: how the game writes it, how it reads it back, and which texts would
// harm a game built on them.
//
//   #time:754.2813            play time in seconds, always written with "."
//   #level:Easy
//   #errors:1
//   #board_index:0
//   #unsolved:2,1,4,...,0,    the 81 numbers the cells hold now (0 empty), each followed by ","
//   #solved:2,1,4,...,9,      the 81 solution numbers
//   #givens:fresh:0140000...  only for a puzzle not from the bank (puzzles/OwnPuzzle.h): where it
//                             came from and its 81 givens, 0 empty; its board index is then -1
//   #square_note:4:6,7,       one line per cell that has notes, in square-index order
//
// The format is what every saved game on a player's phone holds, so it never changes: a game of a
// bank puzzle is written exactly as it always was, and a reader that knows no "#givens" line reads
// the other games too, skipping it (and, with board index -1, never takes one for a bank puzzle). Reading
// is forgiving, as it always was: lines in any order, unknown lines skipped, a value that does
// not read as a number taken as 0, a missing line as its default. Only a text that would crash,
// hang or corrupt the game, or leave one that can never be won or lost (a won game among them),
// is refused (harm).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "puzzles/OwnPuzzle.h"
#include "puzzles/SudokuData.h"

namespace saved_game {

inline constexpr int kSquares = 81;

// The notes handed to the writer: one entry per cell, in the order added (square-index order),
// key "square_note:<index>", value the cell's nine note-slot texts, " " for an empty slot.
using GridNotes = std::vector<std::pair<std::string, std::vector<std::string>>>;
// The notes read back: square index -> note numbers (each at least 1), in the order of the lines.
using SquareNotes = std::vector<std::pair<int, std::vector<int>>>;

// What the file's readers give for a text.
struct Contents {
  float time = -1;
  std::string level;
  int errors = 0;
  int board_index = -1;
  std::vector<int> unsolved = std::vector<int>(kSquares, 0);
  std::vector<int> solved = std::vector<int>(kSquares, 0);
  SquareNotes notes;
  // From a "#givens" line (the last one counts): its kind and its digits, each 0-9, or -1 for a
  // character that is no digit. No line: `has_givens` false.
  bool has_givens = false;
  std::string givens_kind;
  std::vector<int> givens;
};

// The puzzle of its own a text holds, when it names a sound one (kind, 81 givens and the solution
// of "#solved"); nothing for a bank game.
std::optional<OwnPuzzle> ownPuzzle(const Contents& c);

Contents parse(std::string_view text);

// The whole text for these values, with `clock_time` as the clock gives it (in the device's
// number format); the time is written with "." as its decimal separator.
std::string format(const std::string& clock_time, const SudokuData::SudokuBoardData& board_data,
                   const std::string& level, int board_index, int error_number, const GridNotes& grid_notes,
                   const OwnPuzzle* own = nullptr);

// Nothing when a game built on `text` plays; otherwise why not, as one short phrase. The level
// and board index are looked up in the live bank, or the built-in tables when no bank is live.
// Lines whose key the game does not read play no part, whatever bytes they hold; a board whose
// every cell holds its solution is a finished game, never one to continue.
std::optional<std::string> harm(std::string_view text);

}  // namespace saved_game
