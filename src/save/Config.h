// Config: the saved-game file. The game keeps at most one unfinished game, in one small text file
// in the persistent data directory, one "#key:value" line per item:
//
//   #time:754.2813            play time in seconds, always written with "."
//   #level:Easy
//   #errors:1
//   #board_index:0
//   #unsolved:2,1,4,...,0,    the 81 numbers the cells hold now (0 empty), each followed by ","
//   #solved:2,1,4,...,9,      the 81 solution numbers
//   #square_note:4:6,7,       one line per cell that has notes, in square-index order
//
// The format is what every saved game on a player's phone holds, so it never changes. The file
// name is "\board_data.ini" joined to the data directory and then URI-escaped, which on a "/"
// system gives "<dir>/%5Cboard_data.ini".
//
// Only static members. One writer, six readers (each opens the file, scans all of it for its key
// and closes it; nothing read is kept), delete and exist. Besides those:
// - a save never leaves half a file: the text goes to a temporary file in the same directory,
//   which is flushed to disk and then renamed over the saved game; a save that fails is logged
//   and the earlier file stays as it was;
// - a missing or unreadable file reads as an empty one (the readers' defaults), never a crash;
// - validateDataFile tells whether the file holds a game this game could have written, and
//   moveDataFileAside puts a damaged file out of the way as "<name>.bad".
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "puzzles/SudokuData.h"

class Config {
 public:
  // The notes handed to the writer: one entry per cell, in the order added (square-index order),
  // key "square_note:<index>", value the cell's nine note-slot texts, " " for an empty slot.
  using GridNotes = std::vector<std::pair<std::string, std::vector<std::string>>>;
  // The notes read back: square index -> note numbers, in the order of the file's lines.
  using SquareNotes = std::vector<std::pair<int, std::vector<int>>>;

  // Writes the whole file; the play time comes from Clock::getCurrentTime.
  static void saveBoardData(const SudokuData::SudokuBoardData& board_data, const std::string& level, int board_index,
                            int error_number, const GridNotes& grid_notes);
  // No file is not an error.
  static void deleteDataFile();
  static bool gameDataFileExist();

  // Defaults when no line has the key: -1, "", -1, 81 zeros twice, no notes, 0. A value that does
  // not read as a number gives 0; with several lines of one key the last one counts.
  static float readGamTime();
  static std::string readBoardLevel();
  static int readGameBoardLevel();
  static SudokuData::SudokuBoardData readGridData();
  static SquareNotes getGridNotes();
  static int errorNumber();

  // Nothing when the file reads as a saved game that this game could have written and that fits
  // the puzzle bank (the live bank, or the built-in tables when no bank is live); otherwise why
  // not, as one short phrase. A missing file is "there is no saved game". `lives` is the number
  // of lives of the game screen: the count of wrong entries must lie within 0..lives.
  static std::optional<std::string> validateDataFile(int lives = 3);
  // Renames the file to its own name + ".bad" (replacing an older one) and logs one line with
  // `why`. No file: nothing to move, nothing logged.
  static void moveDataFileAside(const std::string& why);

  // The file's whole text for these values, with `clock_time` as the clock gives it (in the
  // device's number format) and written with "." as the decimal separator. saveBoardData writes
  // exactly this.
  static std::string boardDataText(const std::string& clock_time, const SudokuData::SudokuBoardData& board_data,
                                   const std::string& level, int board_index, int error_number,
                                   const GridNotes& grid_notes);
  // The same checks as validateDataFile, on a file's content.
  static std::optional<std::string> validateText(const std::string& content, int lives = 3);

  // The full path of the saved-game file (built on first use, then fixed for the run).
  static const std::string& dataFilePath();
  // Tests only: the next operation builds the path again from the engine's data directory.
  static void resetPathForTests();

 private:
  static void buildPath();

  static std::string dir;
  static std::string file;
  static std::string path;
};
