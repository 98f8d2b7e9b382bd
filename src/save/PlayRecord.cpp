/*
 * Turns what a game has been through into a short text and back, and keeps that text in one file
 * through kept_file. Saving goes through toText; loading goes through parseText, which yields a
 * record only when the file's game line equals the name the caller passes. current() is one record
 * shared by the whole program; load hands back a value without touching it, so the caller has to
 * put it there.
 */
#include "save/PlayRecord.h"

#include <algorithm>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "save/KeptFile.h"

namespace play_record {

namespace {

constexpr std::string_view kHeader = "sudoku-play-record 1";
constexpr const char* kWhat = "Play record";
// Far beyond any game's hints or mistakes, far below overflow.
constexpr int kLargestCount = 1'000'000;

// Empty pieces are kept, so two spaces in a row make an extra word that parseText refuses, while
// one space at the end adds none. The views point into the caller's text and must not outlive it.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  while (!line.empty()) {
    const size_t space = line.find(' ');
    out.push_back(line.substr(0, space));
    if (space == std::string_view::npos) break;
    line.remove_prefix(space + 1);
  }
  return out;
}

bool count(std::string_view text, int largest, int& out) {
  // Seven digits reach 9,999,999: enough for kLargestCount, too small to overflow the int below.
  if (text.empty() || text.size() > 7) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > largest) return false;
  out = value;
  return true;
}

}  // namespace

void Record::placedByHint(int cell) {
  // Inserting at the sorted position keeps the list ascending without repeats, which the binary
  // search in wasPlacedByHint and the order check in parseText rely on.
  const auto at = std::lower_bound(placed.begin(), placed.end(), cell);
  if (at == placed.end() || *at != cell) placed.insert(at, cell);
}

bool Record::wasPlacedByHint(int cell) const { return std::binary_search(placed.begin(), placed.end(), cell); }

std::string gameName(const std::string& level, int board_index, const std::vector<int>& solution) {
  std::string name = level;
  name += ' ';
  name += std::to_string(board_index);
  name += ' ';
  // The clamp holds each square to one character: 12 becomes 9, -1 becomes 0.
  for (int d : solution) name += static_cast<char>('0' + std::clamp(d, 0, 9));
  return name;
}

std::string toText(const std::string& game, const Record& r) {
  std::string out(kHeader);
  out += "\ngame ";
  out += game;
  out += "\nhints ";
  out += std::to_string(r.hints);
  // Each cell brings its own space, so an empty list leaves the bare word and cells 4 and 17 give
  // "placed 4 17".
  out += "\nplaced";
  for (int cell : r.placed) {
    out += ' ';
    out += std::to_string(cell);
  }
  out += "\nmistakes ";
  out += std::to_string(r.mistakes_given_back);
  out += '\n';
  if (r.over) out += "over\n";
  return out;
}

std::optional<Record> parseText(const std::string& text, const std::string& game) {
  // The lines in their one order; the last ("over") may be left out.
  std::vector<std::string_view> lines;
  std::string_view rest = text;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // cut off
    lines.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  if (lines.size() != 5 && lines.size() != 6) return std::nullopt;
  if (lines[0] != kHeader || !lines[1].starts_with("game ") || lines[1].substr(5) != game) return std::nullopt;
  Record r;
  const auto hints = words(lines[2]);
  if (hints.size() != 2 || hints[0] != "hints" || !count(hints[1], kLargestCount, r.hints)) return std::nullopt;
  const auto placed = words(lines[3]);
  if (placed.empty() || placed[0] != "placed") return std::nullopt;
  for (size_t i = 1; i < placed.size(); ++i) {
    int cell = 0;
    // Square indexes end at 80 and each must exceed the one before, so "placed 4 4" and "placed 17
    // 4" are both refused.
    if (!count(placed[i], 80, cell) || (!r.placed.empty() && cell <= r.placed.back())) return std::nullopt;
    r.placed.push_back(cell);
  }
  const auto mistakes = words(lines[4]);
  if (mistakes.size() != 2 || mistakes[0] != "mistakes" || !count(mistakes[1], kLargestCount, r.mistakes_given_back))
    return std::nullopt;
  if (lines.size() == 6) {
    if (lines[5] != "over") return std::nullopt;
    r.over = true;
  }
  return r;
}

Record& current() {
  static Record record;
  return record;
}

std::optional<Record> load(const std::string& game) {
  const std::optional<std::string> text = kept_file::read(kFileName, kWhat);
  if (!text) return std::nullopt;
  std::optional<Record> r = parseText(*text, game);
  // The file stays where it is until the next save replaces it.
  if (!r) engine::Log::info(std::string(kWhat) + " names another game or does not read; the game starts a new one");
  return r;
}

void save(const std::string& game, const Record& r) { kept_file::write(kFileName, toText(game, r), kWhat); }

void remove() {
  std::string why;
  const std::string path = kept_file::pathOf(kFileName);
  if (engine::Storage::kind(path) == engine::FileKind::None) return;
  if (!engine::Storage::remove(path, &why)) engine::Log::info(std::string(kWhat) + " not removed (" + why + ")");
  if (engine::Engine::exists()) engine::Storage::changed();
}

}  // namespace play_record
