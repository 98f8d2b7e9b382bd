#include "save/Config.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/text/NumberText.h"
#include "engine/text/PathText.h"
#include "puzzles/SudokuEasyData.h"
#include "puzzles/SudokuHardData.h"
#include "puzzles/SudokuMediumData.h"
#include "puzzles/SudokuVeryHardData.h"
#include "rules/Clock.h"

std::string Config::dir;
std::string Config::file;
std::string Config::path;

namespace {

bool g_path_built = false;

constexpr int kSquares = 81;
// The largest file the game writes is about 3.2 KB (81 notes lines); anything far beyond that
// is not a saved game, and reading it whole would only waste the player's time.
constexpr size_t kLargestSavedGame = 64 * 1024;
// The clock shows play time from a 64-bit count of milliseconds, and refuses anything beyond this.
constexpr double kClockLimitMillis = 9.2e18;

constexpr std::string_view kTime = "#time";
constexpr std::string_view kLevel = "#level";
constexpr std::string_view kErrors = "#errors";
constexpr std::string_view kBoardIndex = "#board_index";
constexpr std::string_view kUnsolved = "#unsolved";
constexpr std::string_view kSolved = "#solved";
constexpr std::string_view kSquareNote = "#square_note";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// ---- Reading -----------------------------------------------------------------------------

// The file as the readers see it: a missing or unreadable file reads as no lines at all.
std::string fileText(const std::string& file_path) {
  engine::FileRead read = engine::Storage::read(file_path);
  return read.status == engine::FileRead::Status::Read ? std::move(read.text) : std::string();
}

// The file as the readers see it: a missing or unreadable file reads as no lines at all, and a
// UTF-8 byte-order mark at the start is not part of the first line.
std::string readLinesText(const std::string& file_path) {
  std::string text = fileText(file_path);
  if (std::string_view(text).substr(0, kBom.size()) == kBom) text.erase(0, kBom.size());
  return text;
}

// Calls f for each line; a line ends at "\n", "\r" or "\r\n", which is not part of it.
template <class F>
void forEachLine(std::string_view text, F&& f) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    size_t j = i;
    while (j < n && text[j] != '\n' && text[j] != '\r') ++j;
    f(text.substr(i, j - i));
    if (j + 1 < n && text[j] == '\r' && text[j + 1] == '\n') ++j;
    i = j + 1;
  }
}

// A line split at every ":" (empty fields count); only the first three are kept, with the count.
struct Fields {
  std::string_view field[3];
  size_t count = 0;
};

Fields splitFields(std::string_view line) {
  Fields f;
  size_t start = 0;
  while (true) {
    const size_t colon = line.find(':', start);
    const std::string_view piece = line.substr(start, colon == std::string_view::npos ? colon : colon - start);
    if (f.count < 3) f.field[f.count] = piece;
    ++f.count;
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  return f;
}

// Calls f for each piece of a field split at every ",".
template <class F>
void forEachPiece(std::string_view field, F&& f) {
  size_t start = 0;
  while (true) {
    const size_t comma = field.find(',', start);
    f(field.substr(start, comma == std::string_view::npos ? comma : comma - start), comma == std::string_view::npos);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
}

// The time as saved games hold it: with "." (every file this game writes now) or with the
// decimal separator of the phone it was written on ("," on many). No game writes group
// separators, so the last "." or "," in the text is its decimal separator.
bool parseTime(std::string_view text, float& out) {
  const engine::NumberFormat current = engine::currentNumberFormat();
  const char candidates[] = {'.', ',', current.decimal_separator, '\0'};
  const size_t at = text.find_last_of(std::string_view(candidates, 3));
  engine::NumberFormat format = current;
  if (at != std::string_view::npos) format.decimal_separator = text[at];
  if (format.group_separator == format.decimal_separator)
    format.group_separator = format.decimal_separator == ',' ? '.' : ',';
  return engine::parseFloat(text, out, format);
}

// ---- Writing -----------------------------------------------------------------------------

void appendInt(std::string& out, int value) {
  if (value >= 0 && value <= 9) {
    out += static_cast<char>('0' + value);
  } else {
    out += engine::formatInt(value);
  }
}

void appendValues(std::string& out, std::string_view key, const std::shared_ptr<std::vector<int>>& values) {
  out += key;
  out += ':';
  if (values) {
    for (int v : *values) {
      appendInt(out, v);
      out += ',';
    }
  }
  out += '\n';
}

// The clock's text is in the device's number format; the file always takes ".". A text that
// does not read (it never happens with a real clock) is written as it came.
std::string fileTimeText(const std::string& clock_time) {
  float seconds = 0;
  if (!engine::parseFloat(clock_time, seconds, engine::currentNumberFormat())) return clock_time;
  return engine::formatFloat(seconds, engine::NumberFormat{'.', ','});
}

void storageChanged() {
  if (engine::Engine::exists()) engine::Storage::changed();
}

// ---- Checking ----------------------------------------------------------------------------

bool isUtf8(std::string_view text) {
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == 0) return false;
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t extra;
    uint32_t code;
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    if (n - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      code = (code << 6) | (d & 0x3F);
    }
    static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

std::string quoted(std::string_view text) {
  // Enough of the text to recognise it in a log line, without flooding the log.
  constexpr size_t kShown = 24;
  std::string q = "\"";
  q += text.substr(0, kShown);
  if (text.size() > kShown) q += "...";
  q += "\"";
  return q;
}

std::vector<SudokuData::SudokuBoardData> builtInLevel(const std::string& level) {
  if (level == "Easy") return SudokuEasyData::getData();
  if (level == "Medium") return SudokuMediumData::getData();
  if (level == "Hard") return SudokuHardData::getData();
  if (level == "VeryHard") return SudokuVeryHardData::getData();
  return {};
}

// The puzzles of a level as the game would deal them: the live bank once it is filled (the
// main menu may ask before any bank has started), else the built-in tables. Empty: no level.
std::vector<SudokuData::SudokuBoardData> levelPuzzles(const std::string& level) {
  if (SudokuData::Instance && SudokuData::Instance->sudoku_game.size() > 0) {
    if (!SudokuData::Instance->sudoku_game.contains(level)) return {};
    return SudokuData::Instance->sudoku_game.at(level);
  }
  return builtInLevel(level);
}

// The values of the "#unsolved" or "#solved" lines, all lines together, as the game writes
// them: digits 0-9 each followed by ",", exactly 81 in all.
struct ValueRow {
  std::string_view key;
  std::vector<int> values;
  bool seen = false;

  std::optional<std::string> take(std::string_view field) {
    seen = true;
    std::optional<std::string> fault;
    forEachPiece(field, [&](std::string_view piece, bool last) {
      if (fault) return;
      if (last && piece.empty()) return;
      int v = 0;
      if (!engine::parseInt(piece, v)) {
        fault = quoted(key) + " holds " + quoted(piece) + ", which is not a number";
      } else if (v < 0 || v > 9) {
        fault = quoted(key) + " holds " + engine::formatInt(v) + ", outside 0 to 9";
      } else if (values.size() >= kSquares) {
        fault = quoted(key) + " holds more than 81 values";
      } else {
        values.push_back(v);
      }
    });
    return fault;
  }
};

std::optional<std::string> checkNotesLine(const Fields& f) {
  int square = 0;
  if (!engine::parseInt(f.field[1], square))
    return "a notes line names square " + quoted(f.field[1]) + ", which is not a number";
  if (square < 0 || square >= kSquares)
    return "a notes line names square " + engine::formatInt(square) + ", outside 0 to 80";
  std::optional<std::string> fault;
  forEachPiece(f.field[2], [&](std::string_view piece, bool last) {
    if (fault || (last && piece.empty())) return;
    int note = 0;
    if (!engine::parseInt(piece, note)) {
      fault = "the notes of square " + engine::formatInt(square) + " hold " + quoted(piece) + ", which is not a number";
    } else if (note < 0 || note > 9) {
      fault =
          "the notes of square " + engine::formatInt(square) + " hold " + engine::formatInt(note) + ", outside 0 to 9";
    }
  });
  return fault;
}

}  // namespace

// ---- The path ----------------------------------------------------------------------------

void Config::buildPath() {
  if (g_path_built) return;
  dir = engine::Engine::exists() ? engine::Storage::persistentDataPath() : std::string(".");
  file = "\\board_data.ini";
  path = engine::escapeUriString(engine::pathCombine(dir, file));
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
                                  const GridNotes& grid_notes) {
  std::string out;
  out.reserve(512 + grid_notes.size() * 36);
  out += "#time:";
  out += fileTimeText(clock_time);
  out += "\n#level:";
  out += level;
  out += "\n#errors:";
  appendInt(out, error_number);
  out += "\n#board_index:";
  appendInt(out, board_index);
  out += '\n';
  appendValues(out, kUnsolved, board_data.unsolved_data);
  appendValues(out, kSolved, board_data.solved_data);
  for (const auto& [key, slots] : grid_notes) {
    const size_t line_start = out.size();
    out += '#';
    out += key;
    out += ':';
    bool any = false;
    for (const std::string& slot : slots) {
      if (slot == " ") continue;
      out += slot;
      out += ',';
      any = true;
    }
    if (any) {
      out += '\n';
    } else {
      out.resize(line_start);
    }
  }
  return out;
}

void Config::saveBoardData(const SudokuData::SudokuBoardData& board_data, const std::string& level, int board_index,
                           int error_number, const GridNotes& grid_notes) {
  buildPath();
  std::string clock_time;
  try {
    clock_time = Clock::getCurrentTime();
  } catch (const std::exception& e) {
    engine::Log::info(std::string("Saved game not written (") + e.what() + "); the earlier file is kept");
    return;
  }
  const std::string text = boardDataText(clock_time, board_data, level, board_index, error_number, grid_notes);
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
  return engine::Storage::kind(path) == engine::FileKind::Regular;
}

// ---- Reading -----------------------------------------------------------------------------

float Config::readGamTime() {
  buildPath();
  float result = -1;
  forEachLine(readLinesText(path), [&](std::string_view line) {
    const Fields f = splitFields(line);
    if (f.field[0] != kTime) return;
    float value = 0;
    result = parseTime(f.field[1], value) ? value : 0;
  });
  return result;
}

std::string Config::readBoardLevel() {
  buildPath();
  std::string result;
  forEachLine(readLinesText(path), [&](std::string_view line) {
    const Fields f = splitFields(line);
    if (f.field[0] == kLevel) result = std::string(f.field[1]);
  });
  return result;
}

namespace {
int readIntItem(const std::string& file_path, std::string_view key, int missing) {
  int result = missing;
  forEachLine(readLinesText(file_path), [&](std::string_view line) {
    const Fields f = splitFields(line);
    if (f.field[0] != key) return;
    int value = 0;
    result = engine::parseInt(f.field[1], value) ? value : 0;
  });
  return result;
}
}  // namespace

int Config::readGameBoardLevel() {
  buildPath();
  return readIntItem(path, kBoardIndex, -1);
}

int Config::errorNumber() {
  buildPath();
  return readIntItem(path, kErrors, 0);
}

SudokuData::SudokuBoardData Config::readGridData() {
  buildPath();
  auto unsolved = std::make_shared<std::vector<int>>(kSquares, 0);
  auto solved = std::make_shared<std::vector<int>>(kSquares, 0);
  size_t unsolved_at = 0;
  size_t solved_at = 0;
  // Each piece that reads goes to the next free position; the positions run on across lines,
  // and values beyond the 81st have nowhere to go.
  auto fill = [](std::string_view field, std::vector<int>& into, size_t& at) {
    forEachPiece(field, [&](std::string_view piece, bool) {
      int value = 0;
      if (!engine::parseInt(piece, value)) return;
      if (at < into.size()) into[at] = value;
      ++at;
    });
  };
  forEachLine(readLinesText(path), [&](std::string_view line) {
    const Fields f = splitFields(line);
    if (f.field[0] == kUnsolved) {
      fill(f.field[1], *unsolved, unsolved_at);
    } else if (f.field[0] == kSolved) {
      fill(f.field[1], *solved, solved_at);
    }
  });
  return SudokuData::SudokuBoardData(unsolved, solved);
}

Config::SquareNotes Config::getGridNotes() {
  buildPath();
  SquareNotes result;
  forEachLine(readLinesText(path), [&](std::string_view line) {
    const Fields f = splitFields(line);
    if (f.field[0] != kSquareNote) return;
    int square = 0;
    if (!engine::parseInt(f.field[1], square)) square = 0;
    std::vector<int> notes;
    forEachPiece(f.field[2], [&](std::string_view piece, bool) {
      int note = 0;
      if (engine::parseInt(piece, note) && note >= 1) notes.push_back(note);
    });
    result.emplace_back(square, std::move(notes));
  });
  return result;
}

// ---- Damaged files -----------------------------------------------------------------------

std::optional<std::string> Config::validateText(const std::string& content, int lives) {
  if (content.size() > kLargestSavedGame) {
    return "it is larger than any saved game (" + std::to_string(content.size()) + " bytes)";
  }
  std::string_view text = content;
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  if (!isUtf8(text)) return "it is not UTF-8 text";

  std::optional<std::string> fault;
  std::string_view time, level, errors, board_index;
  bool has_time = false, has_level = false, has_errors = false, has_board_index = false;
  ValueRow unsolved{kUnsolved, {}};
  ValueRow solved{kSolved, {}};

  forEachLine(text, [&](std::string_view line) {
    if (fault) return;
    const Fields f = splitFields(line);
    const std::string_view key = f.field[0];
    const bool known = key == kTime || key == kLevel || key == kErrors || key == kBoardIndex || key == kUnsolved ||
                       key == kSolved || key == kSquareNote;
    if (!known) return;
    if (f.count < 2 || (key == kSquareNote && f.count < 3)) {
      fault = "a " + quoted(key) + " line has no value";
      return;
    }
    if (key == kTime) {
      time = f.field[1];
      has_time = true;
    } else if (key == kLevel) {
      level = f.field[1];
      has_level = true;
    } else if (key == kErrors) {
      errors = f.field[1];
      has_errors = true;
    } else if (key == kBoardIndex) {
      board_index = f.field[1];
      has_board_index = true;
    } else if (key == kUnsolved) {
      fault = unsolved.take(f.field[1]);
    } else if (key == kSolved) {
      fault = solved.take(f.field[1]);
    } else {
      fault = checkNotesLine(f);
    }
  });
  if (fault) return fault;

  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return "it is empty";
  if (!has_time) return "it has no \"#time\" line";
  if (!has_level) return "it has no \"#level\" line";
  if (!has_errors) return "it has no \"#errors\" line";
  if (!has_board_index) return "it has no \"#board_index\" line";
  if (!unsolved.seen) return "it has no \"#unsolved\" line";
  if (!solved.seen) return "it has no \"#solved\" line";

  float seconds = 0;
  if (!parseTime(time, seconds)) return "the time " + quoted(time) + " is not a number";
  if (!std::isfinite(seconds) || seconds < 0) return "the time " + quoted(time) + " is no play time";
  // The clock counts whole milliseconds in 64 bits; a time past that cannot be shown (by the
  // clock, nor by the continue control) and was never played.
  if (static_cast<double>(seconds) * 1000.0 >= kClockLimitMillis) {
    return "the time " + quoted(time) + " is longer than the clock can show";
  }

  int wrong = 0;
  if (!engine::parseInt(errors, wrong)) return "the count of wrong entries " + quoted(errors) + " is not a number";
  if (wrong < 0 || wrong > lives) {
    return "the count of wrong entries " + engine::formatInt(wrong) + " is outside 0 to " + engine::formatInt(lives);
  }

  const std::string level_key(level);
  const std::vector<SudokuData::SudokuBoardData> puzzles = levelPuzzles(level_key);
  if (puzzles.empty()) return "the level " + quoted(level) + " is no level of the game";
  int index = 0;
  if (!engine::parseInt(board_index, index)) return "the board index " + quoted(board_index) + " is not a number";
  if (index < 0 || static_cast<size_t>(index) >= puzzles.size()) {
    return "the board index " + engine::formatInt(index) + " is outside level " + quoted(level) + " (0 to " +
           engine::formatInt(static_cast<int>(puzzles.size()) - 1) + ")";
  }

  if (unsolved.values.size() != kSquares) {
    return "\"#unsolved\" holds " + std::to_string(unsolved.values.size()) + " values, not 81";
  }
  if (solved.values.size() != kSquares) {
    return "\"#solved\" holds " + std::to_string(solved.values.size()) + " values, not 81";
  }
  const auto& bank_solution = puzzles[static_cast<size_t>(index)].solved_data;
  if (!bank_solution || *bank_solution != solved.values) {
    return "the solution is not that of puzzle " + engine::formatInt(index) + " of level " + quoted(level);
  }
  return std::nullopt;
}

std::optional<std::string> Config::validateDataFile(int lives) {
  buildPath();
  if (!gameDataFileExist()) return "there is no saved game";
  const engine::FileRead read = engine::Storage::read(path);
  if (read.status == engine::FileRead::Status::TooLarge) return "it is larger than any saved game (" + read.error + ")";
  if (read.status != engine::FileRead::Status::Read) return "it cannot be read (" + read.error + ")";
  return validateText(read.text, lives);
}

void Config::moveDataFileAside(const std::string& why) {
  buildPath();
  if (!gameDataFileExist()) return;
  const std::string aside = path + ".bad";
  std::string error;
  if (!engine::Storage::rename(path, aside, &error)) {
    engine::Log::info("Saved game \"" + path + "\" does not read as a saved game (" + why + ") and " + error);
  } else {
    engine::Log::info("Saved game \"" + path + "\" does not read as a saved game (" + why + "); moved aside to \"" +
                      aside + "\"");
  }
  storageChanged();
}
