#include "save/SavedGameFormat.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/text/NumberText.h"
#include "puzzles/GameLevels.h"

namespace saved_game {

namespace {

// The clock shows play time from a 64-bit count of milliseconds, and refuses anything beyond this.
constexpr double kClockLimitMillis = 9.2e18;

constexpr std::string_view kTime = "#time";
constexpr std::string_view kLevel = "#level";
constexpr std::string_view kErrors = "#errors";
constexpr std::string_view kBoardIndex = "#board_index";
constexpr std::string_view kUnsolved = "#unsolved";
constexpr std::string_view kSolved = "#solved";
constexpr std::string_view kSquareNote = "#square_note";
constexpr std::string_view kGivens = "#givens";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// ---- Reading -----------------------------------------------------------------------------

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
    f(field.substr(start, comma == std::string_view::npos ? comma : comma - start));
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

int intOrZero(std::string_view text) {
  int value = 0;
  return engine::parseInt(text, value) ? value : 0;
}

// Each piece that reads goes to the next free position; the positions run on across lines,
// and values beyond the 81st have nowhere to go.
void fill(std::string_view field, std::vector<int>& into, size_t& at) {
  forEachPiece(field, [&](std::string_view piece) {
    int value = 0;
    if (!engine::parseInt(piece, value)) return;
    if (at < into.size()) into[at] = value;
    ++at;
  });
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
  const GameLevel* known = findGameLevel(level);
  return known ? known->puzzles() : std::vector<SudokuData::SudokuBoardData>{};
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

bool isReadKey(std::string_view key) {
  for (std::string_view read : {kTime, kLevel, kErrors, kBoardIndex, kUnsolved, kSolved, kSquareNote, kGivens}) {
    if (key == read) return true;
  }
  return false;
}

std::optional<std::string> timeHarm(float seconds) {
  // The clock counts whole milliseconds in 64 bits; a time past that cannot be shown (by the
  // clock, nor by the continue control) and was never played.
  if (!std::isfinite(seconds) || std::fabs(static_cast<double>(seconds)) * 1000.0 >= kClockLimitMillis) {
    return "the time " + engine::formatFloat(seconds, engine::NumberFormat{'.', ','}) +
           " is longer than the clock can show";
  }
  return std::nullopt;
}

bool isKind(std::string_view kind) {
  if (kind.empty() || kind.size() > 32) return false;
  for (char ch : kind) {
    if (!((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-')) return false;
  }
  return true;
}

// Why the "#givens" line cannot stand for the game's puzzle, or nothing when it can: 81 digits,
// each given matching the solution and still standing on the board (nothing erases a given).
std::optional<std::string> ownPuzzleHarm(const Contents& c) {
  if (!isKind(c.givens_kind)) return "the givens line names no kind of puzzle " + quoted(c.givens_kind);
  if (c.givens.size() != static_cast<size_t>(kSquares)) return "the givens line does not hold 81 digits";
  for (int i = 0; i < kSquares; ++i) {
    const int given = c.givens[static_cast<size_t>(i)];
    if (given < 0) return "the givens line does not hold 81 digits";
    if (given == 0) continue;
    if (given != c.solved[static_cast<size_t>(i)]) {
      return "the given of square " + engine::formatInt(i) + " is not its solution";
    }
    if (given != c.unsolved[static_cast<size_t>(i)]) {
      return "the given of square " + engine::formatInt(i) + " is not on the board";
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<OwnPuzzle> ownPuzzle(const Contents& c) {
  if (!c.has_givens || ownPuzzleHarm(c)) return std::nullopt;
  return OwnPuzzle{c.givens_kind, c.givens, c.solved};
}

Contents parse(std::string_view text) {
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  Contents c;
  size_t unsolved_at = 0;
  size_t solved_at = 0;
  forEachLine(text, [&](std::string_view line) {
    const Fields f = splitFields(line);
    const std::string_view key = f.field[0];
    if (key == kTime) {
      float value = 0;
      c.time = parseTime(f.field[1], value) ? value : 0;
    } else if (key == kLevel) {
      c.level = std::string(f.field[1]);
    } else if (key == kErrors) {
      c.errors = intOrZero(f.field[1]);
    } else if (key == kBoardIndex) {
      c.board_index = intOrZero(f.field[1]);
    } else if (key == kUnsolved) {
      fill(f.field[1], c.unsolved, unsolved_at);
    } else if (key == kSolved) {
      fill(f.field[1], c.solved, solved_at);
    } else if (key == kSquareNote) {
      std::vector<int> notes;
      forEachPiece(f.field[2], [&](std::string_view piece) {
        int note = 0;
        if (engine::parseInt(piece, note) && note >= 1) notes.push_back(note);
      });
      c.notes.emplace_back(intOrZero(f.field[1]), std::move(notes));
    } else if (key == kGivens) {
      c.has_givens = true;
      c.givens_kind = std::string(f.field[1]);
      c.givens.clear();
      for (char d : f.field[2]) c.givens.push_back(d >= '0' && d <= '9' ? d - '0' : -1);
    }
  });
  return c;
}

std::string format(const std::string& clock_time, const SudokuData::SudokuBoardData& board_data,
                   const std::string& level, int board_index, int error_number, const GridNotes& grid_notes,
                   const OwnPuzzle* own) {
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
  if (own != nullptr) {
    out += kGivens;
    out += ':';
    out += own->kind;
    out += ':';
    for (int v : own->givens) appendInt(out, v);
    out += '\n';
  }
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

std::optional<std::string> harm(std::string_view text) {
  std::string_view body = text;
  if (body.substr(0, kBom.size()) == kBom) body.remove_prefix(kBom.size());
  // Bytes that are not text in a line the game reads were never written by this game; read as
  // text they would give whatever their bytes happen to spell. A line of any other key is never
  // read, so whatever it holds (a NUL, bytes of another encoding) is no concern of the game's.
  bool read_lines_are_text = true;
  forEachLine(body, [&](std::string_view line) {
    if (read_lines_are_text && isReadKey(splitFields(line).field[0])) read_lines_are_text = isUtf8(line);
  });
  if (!read_lines_are_text) return "it is not UTF-8 text";
  if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) return "it is empty";
  const Contents c = parse(text);

  if (c.has_givens) {
    // A puzzle of its own is written back on every leave with its givens and solution; its level
    // is what the menu shows and the statistics count it under.
    if (findGameLevel(c.level) == nullptr) return "the level " + quoted(c.level) + " is no level of the game";
    if (c.board_index != -1) return "a puzzle of its own names the board index " + engine::formatInt(c.board_index);
    if (auto why = ownPuzzleHarm(c)) return why;
  } else {
    // The game is written back on every leave under its level and board index: without a puzzle
    // of the bank there, none of the player's progress could ever be kept.
    const std::vector<SudokuData::SudokuBoardData> puzzles = levelPuzzles(c.level);
    if (puzzles.empty()) return "the level " + quoted(c.level) + " is no level of the game";
    if (c.board_index < 0 || static_cast<size_t>(c.board_index) >= puzzles.size()) {
      return "the board index " + engine::formatInt(c.board_index) + " is outside level " + quoted(c.level) +
             " (0 to " + engine::formatInt(static_cast<int>(puzzles.size()) - 1) + ")";
    }
  }
  if (auto why = timeHarm(c.time)) return why;
  // A negative count points the lives before their first icon.
  if (c.errors < 0) return "the count of wrong entries " + engine::formatInt(c.errors) + " is below 0";
  for (int i = 0; i < kSquares; ++i) {
    const int number = c.unsolved[static_cast<size_t>(i)];
    if (number < 0 || number > 9) {
      return "square " + engine::formatInt(i) + " holds " + engine::formatInt(number) + ", which no cell can show";
    }
  }
  // A solution that is no number 1 to 9 can never be entered: the game could not be won.
  for (int i = 0; i < kSquares; ++i) {
    const int solution = c.solved[static_cast<size_t>(i)];
    if (solution < 1 || solution > 9) {
      return "the solution of square " + engine::formatInt(i) + " is " + engine::formatInt(solution) +
             ", which no entry can match";
    }
  }
  // The restore ends at the first notes of a square that is no cell.
  for (const auto& [square, notes] : c.notes) {
    if (square < 0 || square >= kSquares) {
      return "a notes line names square " + engine::formatInt(square) + ", which is no cell";
    }
  }
  // Every cell holds its solution: the game was won, and a won game is finished (a board that is
  // already full could never be won again nor lost).
  if (c.unsolved == c.solved) return "its board is complete: the game in it was won";
  return std::nullopt;
}

}  // namespace saved_game
