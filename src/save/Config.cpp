/*
 * Stores the one saved game as a text file and answers questions about it. The public calls that
 * touch the file run buildPath first, then go through engine::Storage, while saved_game makes the
 * text and takes it apart. The path parts and their flag are the only state shared between calls,
 * so a reader sees whatever was last written. Saving, deleting and moving aside end with
 * storageChanged once they have tried to touch the file, whether or not that worked.
 */
#include "save/Config.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/text/PathText.h"
#include "rules/Clock.h"
#include "save/AsideFiles.h"

// These three are empty until buildPath has run. file holds the name before escaping, so it has to
// be escaped again wherever the name on disk is needed.
std::string Config::dir;
std::string Config::file;
std::string Config::path;

namespace {

// True once dir, file and path are filled.
bool g_path_built = false;

using Status = engine::FileRead::Status;

// The file as the readers see it: a missing or unreadable file reads as no lines at all.
std::string fileText(const std::string& file_path) {
  engine::FileRead read = engine::Storage::read(file_path);
  // The move matters: without it the conditional expression would copy the whole text.
  return read.status == Status::Read ? std::move(read.text) : std::string();
}

saved_game::Contents contents(const std::string& file_path) { return saved_game::parse(fileText(file_path)); }

// Why something at the path is no saved game to read, or nothing when it is one (or is missing).
std::optional<std::string> unreadable(const engine::FileRead& read) {
  // Missing counts as no trouble here, so a caller that must tell it apart tests the status first,
  // as validateDataFile does. For NotAFile and TooLarge the error serves as the whole reason;
  // Failed leaves the switch and gets a phrase around it.
  switch (read.status) {
    case Status::Read:
    case Status::Missing:
      return std::nullopt;
    case Status::NotAFile:
    case Status::TooLarge:
      return read.error;
    case Status::Failed:
      break;
  }
  return "it cannot be read (" + read.error + ")";
}

// The check lets this class work with no engine running, when buildPath uses the current
// directory.
void storageChanged() {
  if (engine::Engine::exists()) engine::Storage::changed();
}

}  // namespace

// ---- The path ----------------------------------------------------------------------------

void Config::buildPath() {
  // The first call decides for the whole run. If it comes before the engine exists, the path stays
  // in "." even after the engine starts, until resetPathForTests clears the flag.
  if (g_path_built) return;
  dir = engine::Engine::exists() ? engine::Storage::persistentDataPath() : std::string(".");
  file = "\\board_data.ini";
  // Only the file's name is escaped ("%5Cboard_data.ini"): escaping the whole path would turn a
  // space or a "%" in the data directory's own path into a directory that does not exist.
  path = engine::pathCombine(dir, engine::escapeUriString(file));
  g_path_built = true;
}

const std::string& Config::dataFilePath() {
  buildPath();
  return path;
}

void Config::resetPathForTests() {
  g_path_built = false;
  dir.clear();
  file.clear();
  path.clear();
}

// ---- Writing, deleting -------------------------------------------------------------------

std::string Config::boardDataText(const std::string& clock_time, const SudokuData::SudokuBoardData& board_data,
                                  const std::string& level, int board_index, int error_number,
                                  const GridNotes& grid_notes, const OwnPuzzle* own) {
  return saved_game::format(clock_time, board_data, level, board_index, error_number, grid_notes, own);
}

void Config::saveBoardData(const SudokuData::SudokuBoardData& board_data, const std::string& level, int board_index,
                           int error_number, const GridNotes& grid_notes, const OwnPuzzle* own) {
  buildPath();
  std::string clock_time;
  try {
    // Read before any write, so when the clock throws, the earlier file has not been touched and
    // there is no change to announce.
    clock_time = Clock::getCurrentTime();
  } catch (const std::exception& e) {
    engine::Log::info(std::string("Saved game not written (") + e.what() + "); the earlier file is kept");
    return;
  }
  const std::string text = boardDataText(clock_time, board_data, level, board_index, error_number, grid_notes, own);
  std::string error;
  if (!engine::Storage::write(path, text, &error)) {
    engine::Log::info("Saved game not written (" + error + "); the earlier file is kept");
  }
  storageChanged();
}

void Config::deleteDataFile() {
  buildPath();
  std::string error;
  if (!engine::Storage::remove(path, &error)) engine::Log::info("Saved game not deleted (" + error + ")");
  storageChanged();
}

bool Config::gameDataFileExist() {
  buildPath();
  // Existence is tested by reading the whole file, so one that is there but cannot be read answers
  // false. A missing file also answers false but logs nothing, because unreadable gives no reason
  // for it.
  const engine::FileRead read = engine::Storage::read(path);
  if (const auto why = unreadable(read)) {
    engine::Log::info("Saved game \"" + path + "\" is not used: " + *why);
  }
  return read.status == Status::Read;
}

// ---- Reading -----------------------------------------------------------------------------

float Config::readGamTime() {
  // This reader and those below each read and parse the file anew for one value. Values fetched by
  // separate calls belong together only if nothing saves in between.
  buildPath();
  return contents(path).time;
}

std::string Config::readBoardLevel() {
  buildPath();
  return contents(path).level;
}

int Config::readGameBoardLevel() {
  buildPath();
  return contents(path).board_index;
}

int Config::errorNumber() {
  buildPath();
  return contents(path).errors;
}

SudokuData::SudokuBoardData Config::readGridData() {
  buildPath();
  saved_game::Contents c = contents(path);
  // c is a local result that nothing else uses, so its two grids can be moved into the shared
  // pointers instead of copied.
  return SudokuData::SudokuBoardData(std::make_shared<std::vector<int>>(std::move(c.unsolved)),
                                     std::make_shared<std::vector<int>>(std::move(c.solved)));
}

Config::SquareNotes Config::getGridNotes() {
  buildPath();
  return contents(path).notes;
}

std::optional<OwnPuzzle> Config::readOwnPuzzle() {
  buildPath();
  return saved_game::ownPuzzle(contents(path));
}

// ---- Files that would harm a game --------------------------------------------------------

std::optional<std::string> Config::validateText(const std::string& content) { return saved_game::harm(content); }

std::optional<std::string> Config::validateDataFile() {
  buildPath();
  const engine::FileRead read = engine::Storage::read(path);
  // Tested before unreadable, which would let a missing file through and leave an empty text to be
  // judged.
  if (read.status == Status::Missing) return "there is no saved game";
  if (const auto why = unreadable(read)) return why;
  return saved_game::harm(read.text);
}

std::optional<std::string> Config::validateForMenu() {
  buildPath();
  const engine::FileRead read = engine::Storage::read(path);
  // Nothing here does not promise a game to continue: a missing or unreadable file gives it too.
  // gameDataFileExist tells those cases apart.
  if (read.status != Status::Read) return std::nullopt;
  return saved_game::harm(read.text);
}

void Config::moveDataFileAside(const std::string& why) {
  buildPath();
  // A directory or other special entry at the path is left alone, and so is a path with nothing
  // there.
  if (engine::Storage::kind(path) != engine::FileKind::Regular) return;
  std::string error;
  // The directory and the escaped name are passed separately and must join to the same path that
  // buildPath made; the unescaped name would point to another file.
  const std::optional<std::string> aside = aside_files::moveAside(dir, engine::escapeUriString(file), error);
  if (!aside) {
    engine::Log::info("Saved game \"" + path + "\" is not used (" + why + ") and could not be moved aside (" + error +
                      "); the next save replaces it");
  } else {
    engine::Log::info("Saved game \"" + path + "\" is not used (" + why + "); it is kept as \"" + *aside + "\"");
    // Pruned only after a successful move, as only then is there one more copy.
    aside_files::prune(dir, engine::escapeUriString(file));
  }
  storageChanged();
}
