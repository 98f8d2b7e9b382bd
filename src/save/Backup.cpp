/*
 * Turns the files the game keeps into one checksummed text and back again. gather reads them and
 * toText frames them; the other way, parseText rebuilds a Backup and restore puts its files in
 * their places. kFiles ties the two ways together, since it sets the order written and the names
 * accepted. parseText checks the framing and the sum before it looks into the files' contents.
 * restore does no checking of its own, so a text from elsewhere has to pass through parseText
 * first.
 */
#include "save/Backup.h"

#include <cstdint>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Storage.h"
#include "puzzles/GameLevels.h"
#include "rules/Clock.h"
#include "save/Config.h"
#include "save/DealtPuzzles.h"
#include "save/KeptFile.h"
#include "save/PlayRecord.h"
#include "save/PlayerSettings.h"
#include "save/SavedGameFormat.h"
#include "save/Stats.h"

namespace backup {

namespace {

constexpr std::string_view kHeader = "sudoku-backup ";
constexpr const char* kDamaged = "This backup is damaged: ";

// Each byte is xored in before the multiplication, which wraps modulo 2^64. The loop variable is
// unsigned because plain char may be signed: a byte above 127 would then be sign-extended and
// change the upper bits of the sum.
uint64_t fnv1a(std::string_view text) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

// Fills from the last digit backwards, four bits at a time, so leading zeros stay: 0x2f gives
// fourteen zeros and "2f". parseText compares sums as text, which needs this fixed width and lower
// case.
std::string hex16(uint64_t v) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) out[static_cast<size_t>(i)] = kDigits[v & 15];
  return out;
}

// Seven digits at most keep the value at 9,999,999 or less, so it cannot overflow. Signs and
// spaces are refused, but "0071" reads as 71. out is set only on success.
bool parseSize(std::string_view text, size_t& out) {
  if (text.empty() || text.size() > 7) return false;
  size_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<size_t>(c - '0');
  }
  out = v;
  return true;
}

// The part of Config's path after the last slash, already escaped; it is worked out on the first
// call and then fixed.
const std::string& savedGameName() {
  static const std::string name = [] {
    const std::string& path = Config::dataFilePath();
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
  }();
  return name;
}

// Why a file's text is not one the game would have written, or nothing.
std::optional<std::string> harmOf(const std::string& name, const std::string& text) {
  // The name picks the check. A name without a branch, such as the play record's, gives nothing.
  std::string why;
  if (name == stats::kFileName) {
    if (!stats::parseText(text, why)) return "its statistics do not read (" + why + ")";
  } else if (name == PlayerSettings::kFileName) {
    if (!PlayerSettings::parseText(text, why)) return "its settings do not read (" + why + ")";
  } else if (name == dealt::kFileName) {
    if (!dealt::parseText(text, why)) return "its list of puzzles dealt does not read (" + why + ")";
  } else if (name == savedGameName()) {
    if (std::optional<std::string> harm = Config::validateText(text))
      return "its saved game does not play (" + *harm + ")";
  }
  return std::nullopt;
}

// The saved game's place is Config's to decide and the others' kept_file's, so a backup works on
// the same paths as they do.
std::string pathOf(const std::string& name) {
  return name == savedGameName() ? Config::dataFilePath() : kept_file::pathOf(name);
}

}  // namespace

const std::vector<std::string>& kFiles() {
  // The play record goes with the saved game it names: restored with it, or removed with it.
  static const std::vector<std::string> files = {savedGameName(), play_record::kFileName, stats::kFileName,
                                                 PlayerSettings::kFileName, dealt::kFileName};
  return files;
}

Backup gather() {
  Backup b;
  for (const std::string& name : kFiles()) {
    // Any status but Read leaves the file out. The limit is the one parseText later puts on each
    // length.
    engine::FileRead read = engine::Storage::read(pathOf(name), kept_file::kLargest);
    if (read.status == engine::FileRead::Status::Read) b.files.emplace_back(name, std::move(read.text));
  }
  return b;
}

std::string toText(const Backup& b) {
  std::string out(kHeader);
  out += std::to_string(kVersion);
  out += '\n';
  for (const auto& [name, text] : b.files) {
    // The length spares any escaping: a file's text may hold line breaks, or even a line starting
    // with "sum ", because parseText steps over it by count. The line break added after the text
    // is not counted.
    out += "file " + name + " " + std::to_string(text.size()) + "\n";
    out += text;
    out += '\n';
  }
  // The hash is taken before the append, so it covers the header and the files but not the sum
  // line itself, the same span that parseText hashes.
  out += "sum " + hex16(fnv1a(out)) + "\n";
  return out;
}

std::optional<Backup> parseText(const std::string& text, std::string& why) {
  const std::string_view all = text;
  if (all.substr(0, kHeader.size()) != kHeader) {
    why = "This is not a backup of this game.";
    return std::nullopt;
  }
  const size_t headerEnd = all.find('\n');
  // For "sudoku-backup 1" the header takes 14 characters and the line break is at 15, which leaves
  // one character of version. The header holds no line break, so once it has matched the
  // subtraction cannot go below zero.
  std::string_view version = all.substr(
      kHeader.size(), headerEnd == std::string_view::npos ? std::string_view::npos : headerEnd - kHeader.size());
  // Forgiven on this line only, so that a newer version is still recognised when line ends were
  // changed. Further down a "\r" spoils a length or the sum.
  if (!version.empty() && version.back() == '\r') version.remove_suffix(1);
  size_t number = 0;
  if (headerEnd == std::string_view::npos || !parseSize(version, number) || number == 0) {
    why = std::string(kDamaged) + "its first line names no version.";
    return std::nullopt;
  }
  // Tested before the rest is read, since a newer version may frame its files differently.
  if (number > static_cast<size_t>(kVersion)) {
    why = "This backup was made by a newer version of the game; update the game to restore it.";
    return std::nullopt;
  }
  Backup b;
  size_t at = headerEnd + 1;
  while (true) {
    // At the start of each pass, at is the first byte of a "file" or "sum" line, never inside a
    // file's text.
    const size_t end = all.find('\n', at);
    if (end == std::string_view::npos) {
      why = std::string(kDamaged) + "it is cut short.";
      return std::nullopt;
    }
    const std::string_view line = all.substr(at, end - at);
    if (line.substr(0, 4) == "sum ") {
      // The sum line must also be the last: anything after its line break is refused.
      if (line.substr(4) != hex16(fnv1a(all.substr(0, at))) || end + 1 != all.size()) {
        why = std::string(kDamaged) + "its contents have changed since it was made.";
        return std::nullopt;
      }
      break;
    }
    // "file NAME LENGTH"
    const size_t space = line.rfind(' ');
    size_t length = 0;
    // In "file sudoku-dealt.txt 20" the last space is at 21, so the name is the 16 characters from
    // 5. A last space at 4 means there is no name or no length, and one at 5 means an empty name.
    if (line.substr(0, 5) != "file " || space <= 5 || !parseSize(line.substr(space + 1), length)) {
      why = std::string(kDamaged) + "a line that should name a file does not.";
      return std::nullopt;
    }
    const std::string name(line.substr(5, space - 5));
    bool known = false;
    for (const std::string& f : kFiles()) known |= f == name;
    bool twice = false;
    for (const auto& held : b.files) twice |= held.first == name;
    if (!known || twice) {
      why = std::string(kDamaged) + "it holds a file this game does not keep, or one file twice.";
      return std::nullopt;
    }
    at = end + 1;
    // A length of 71 needs 72 more bytes, the last a line break. The size is tested before all[at
    // + length] is read, which keeps that index in range.
    if (length > kept_file::kLargest || all.size() - at < length + 1 || all[at + length] != '\n') {
      why = std::string(kDamaged) + "it is cut short.";
      return std::nullopt;
    }
    b.files.emplace_back(name, std::string(all.substr(at, length)));
    at += length + 1;
  }
  // The sum has matched by now, so a refusal here is about what a file says and not about the
  // framing.
  for (const auto& [name, content] : b.files) {
    if (std::optional<std::string> harm = harmOf(name, content)) {
      why = std::string(kDamaged) + *harm + ".";
      return std::nullopt;
    }
  }
  return b;
}

Summary summarize(const Backup& b) {
  Summary s;
  for (const auto& [name, text] : b.files) {
    std::string why;
    if (name == stats::kFileName) {
      if (std::optional<stats::Stats> st = stats::parseText(text, why)) {
        for (const auto& [key, level] : st->levels) s.games_played += level.played;
      }
    } else if (name == savedGameName()) {
      const saved_game::Contents c = saved_game::parse(text);
      s.has_saved_game = true;
      const GameLevel* level = findGameLevel(c.level);
      // A level key the game does not know is shown as it is stored.
      s.saved_level = level ? std::string(level->label) : c.level;
      s.saved_time = Clock::timeText(c.time);
    }
  }
  return s;
}

bool restore(const Backup& b, std::string& why) {
  // Each file is written beside its place first; only when all are there do they take their
  // places, so a store that refuses a write leaves everything as it was.
  std::vector<std::string> written;
  for (const auto& [name, text] : b.files) {
    const std::string aside = pathOf(name) + ".restoring";
    std::string error;
    if (!engine::Storage::write(aside, text, &error)) {
      // written lists only the files that were finished, so the one that just failed is removed
      // separately.
      for (const std::string& done : written) engine::Storage::remove(done);
      engine::Storage::remove(aside);
      why = "The backup could not be written (" + error + "); nothing was changed.";
      return false;
    }
    written.push_back(aside);
  }
  for (const std::string& name : kFiles()) {
    bool held = false;
    for (const auto& file : b.files) held |= file.first == name;
    std::string error;
    if (held) {
      engine::Storage::rename(pathOf(name) + ".restoring", pathOf(name), &error);
    } else {
      engine::Storage::remove(pathOf(name), &error);
    }
  }
  // Called once, after the last file has been dealt with.
  if (engine::Engine::exists()) engine::Storage::changed();
  return true;
}

}  // namespace backup
