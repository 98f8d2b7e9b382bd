// Config: the saved-game file, the one class that touches it. The game keeps at most one
// unfinished game, in one small text file in the persistent data directory (its text:
// SavedGameFormat.h). The file's name is "\board_data.ini" URI-escaped, "%5Cboard_data.ini",
// in the data directory.
//
// Only static members. One writer, six readers (each reads the whole file, scans it for its key
// and keeps nothing), delete and exist. Besides those:
// - a save never leaves half a file, and one that fails is logged and keeps the earlier file
//   (the engine's Storage replaces files in one durable step);
// - a missing or unreadable file reads as an empty one (the readers' defaults), never a crash;
//   only a regular file of at most 64 KiB is read at all, so nothing at the path can block or
//   flood the game;
// - validateDataFile tells whether a game built on the file would be harmed, and
//   moveDataFileAside keeps such a file under a name with the time it was moved.
#pragma once

#include <optional>
#include <string>

#include "puzzles/SudokuData.h"
#include "save/AsideFiles.h"
#include "save/SavedGameFormat.h"

class Config {
 public:
  using GridNotes = saved_game::GridNotes;
  using SquareNotes = saved_game::SquareNotes;

  // Writes the whole file; the play time comes from Clock::getCurrentTime. A puzzle not from the
  // bank (`own`) is written with its givens line and board index -1.
  static void saveBoardData(const SudokuData::SudokuBoardData& board_data, const std::string& level, int board_index,
                            int error_number, const GridNotes& grid_notes, const OwnPuzzle* own = nullptr);
  // No file is not an error.
  static void deleteDataFile();
  // A saved game the game can read is there: a regular file of at most 64 KiB. Anything else at
  // the path is logged once per call and counts as no saved game.
  static bool gameDataFileExist();

  // Defaults when no line has the key: -1, "", -1, 81 zeros twice, no notes, 0. A value that does
  // not read as a number gives 0; with several lines of one key the last one counts.
  static float readGamTime();
  static std::string readBoardLevel();
  static int readGameBoardLevel();
  static SudokuData::SudokuBoardData readGridData();
  static SquareNotes getGridNotes();
  static int errorNumber();
  // The puzzle of its own the file holds (its "#givens" line); nothing for a bank game.
  static std::optional<OwnPuzzle> readOwnPuzzle();

  // Nothing when continuing the file gives a game that plays (saved_game::harm); otherwise why
  // not. No file is "there is no saved game"; something at the path that cannot be read, why.
  static std::optional<std::string> validateDataFile();
  // Why the main menu may not offer the file: exactly what a continue would refuse of it, so the
  // menu never offers a game that the tap on its continue control would not give. Nothing when
  // there is no file the menu would read.
  static std::optional<std::string> validateForMenu();
  // Keeps the file as "<name>.bad-<UTC time>-<count>" (the newest five of those stay) and logs where,
  // with `why`. Anything but a regular file is left where it is.
  static void moveDataFileAside(const std::string& why);

  // The file's whole text for these values; saveBoardData writes exactly this.
  static std::string boardDataText(const std::string& clock_time, const SudokuData::SudokuBoardData& board_data,
                                   const std::string& level, int board_index, int error_number,
                                   const GridNotes& grid_notes, const OwnPuzzle* own = nullptr);
  // The same check as validateDataFile, on a file's content.
  static std::optional<std::string> validateText(const std::string& content);

  // How many files moved aside are kept at least.
  static constexpr int kKeptAside = aside_files::kKept;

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
