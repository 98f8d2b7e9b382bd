/*
 * Converts between the record of dealt puzzles and its text, and loads and saves it through
 * kept_file. parseText hands each line after the header to parseLine, which adds it to one Dealt;
 * the first fault ends the reading and gives up the whole record, not just that line. Order within
 * a level's fresh list matters, because toText takes the end of the list as the newest.
 */
#include "save/DealtPuzzles.h"

#include <algorithm>
#include <string_view>

#include "puzzles/GameLevels.h"
#include "puzzles/tables/PuzzleTables.h"
#include "save/KeptFile.h"
#include "save/TextLines.h"

namespace dealt {

namespace {

constexpr std::string_view kHeader = "sudoku-dealt 1";
// Used both ways: toText picks a digit by value and parseFingerprint finds a value by position, so
// capital digits do not read.
constexpr char kHex[] = "0123456789abcdef";

// Three digits at most keep the value under 1000, so it cannot overflow. A table of more than 1000
// puzzles per level would need a higher limit here. out may be set even when the range test then
// fails.
bool parsePosition(std::string_view text, int& out) {
  if (text.empty() || text.size() > 3) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  out = value;
  return value < sudoku::tables::kPuzzlesPerLevel;
}

bool parseFingerprint(std::string_view text, uint64_t& out) {
  if (text.size() != 16) return false;
  uint64_t value = 0;
  for (char c : text) {
    const char* at = std::find(kHex, kHex + 16, c);
    if (at == kHex + 16) return false;
    // Each digit moves the earlier ones up four bits: "9f" gives 9, then 9 * 16 + 15 = 159.
    // Sixteen digits fill the 64 bits exactly.
    value = (value << 4) | static_cast<uint64_t>(at - kHex);
  }
  out = value;
  return true;
}

// Why the line does not read, or nothing when it does.
const char* parseLine(const std::vector<std::string_view>& w, Dealt& d) {
  const bool bank = w[0] == "bank";
  if (!bank && w[0] != "fresh") return "it is no line of dealt puzzles";
  // A line needs its kind, its level and at least one item. toText skips empty lists, so it writes
  // no line that fails here.
  if (w.size() < 3) return "it lists nothing";
  const std::string key(w[1]);
  if (findGameLevel(key) == nullptr) return "it names no level";
  if (bank) {
    // Asked before the [] below, which creates the entry and would make every level look like a
    // repeat.
    if (d.bank.contains(key)) return "its level has another line";
    std::vector<int>& positions = d.bank[key];
    for (size_t i = 2; i < w.size(); ++i) {
      int position = 0;
      if (!parsePosition(w[i], position)) return "a position is outside the bank";
      if (std::find(positions.begin(), positions.end(), position) != positions.end()) return "a position comes twice";
      positions.push_back(position);
    }
  } else {
    if (d.fresh.contains(key)) return "its level has another line";
    // toText cuts each list to this same limit, so only a text made in another way can exceed it.
    if (w.size() - 2 > kFreshKept) return "it lists more than the game keeps";
    std::vector<uint64_t>& prints = d.fresh[key];
    for (size_t i = 2; i < w.size(); ++i) {
      uint64_t print = 0;
      if (!parseFingerprint(w[i], print)) return "a fingerprint is not 16 hexadecimal digits";
      prints.push_back(print);
    }
  }
  return nullptr;
}

}  // namespace

// The result depends on the order of the cells as well as their values. Fingerprints are kept in
// the file, so a change to either constant or to the step would leave the stored ones matching
// nothing. The cast through uint32_t keeps a negative value to 32 bits.
uint64_t fingerprint(const std::vector<int>& givens) {
  uint64_t h = 1469598103934665603ull;
  for (int v : givens) h = (h ^ static_cast<uint64_t>(static_cast<uint32_t>(v))) * 1099511628211ull;
  return h;
}

std::string toText(const Dealt& d) {
  std::string out(kHeader);
  out += '\n';
  for (const auto& [level, positions] : d.bank) {
    if (positions.empty()) continue;
    out += "bank " + level;
    for (int p : positions) out += ' ' + std::to_string(p);
    out += '\n';
  }
  for (const auto& [level, prints] : d.fresh) {
    if (prints.empty()) continue;
    out += "fresh " + level;
    // Only the newest are kept.
    const size_t from = prints.size() > kFreshKept ? prints.size() - kFreshKept : 0;
    // With 503 fingerprints and a limit of 500, from is 3 and the three oldest are not written.
    // The list in d keeps them.
    for (size_t i = from; i < prints.size(); ++i) {
      out += ' ';
      // Shifts from 60 down to 0 give 16 digits, highest first, with the leading zeros that
      // parseFingerprint requires.
      for (int shift = 60; shift >= 0; shift -= 4) out += kHex[(prints[i] >> shift) & 0xF];
    }
    out += '\n';
  }
  return out;
}

std::optional<Dealt> parseText(const std::string& text, std::string& why) {
  Dealt d;
  std::string_view rest = text;
  int number = 0;
  const char* fault = nullptr;
  std::string_view line;
  while (!rest.empty() && fault == nullptr) {
    ++number;
    const size_t end = rest.find('\n');
    line = rest.substr(0, end);
    // toText ends its lines with a line break, so a last line without one means the end is lost,
    // even if what is left would read.
    if (end == std::string_view::npos) {
      fault = "it is cut off";
      break;
    }
    rest.remove_prefix(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (number == 1) {
      if (line != kHeader) fault = "it is not \"sudoku-dealt 1\"";
      continue;
    }
    fault = parseLine(lineWords(line), d);
  }
  // Only an empty text gets here with no line counted. The header alone is a valid record in which
  // nothing was dealt.
  if (number == 0) {
    why = "it is empty";
    return std::nullopt;
  }
  if (fault != nullptr) {
    // The loop stops at the first fault, so number and line still belong to the faulty line. The
    // quote is cut to 40 characters to keep the message short.
    why = "line " + std::to_string(number) + " \"" + std::string(line.substr(0, 40)) + "\": " + fault;
    return std::nullopt;
  }
  return d;
}

Dealt load() {
  const std::optional<std::string> text = kept_file::read(kFileName, "Dealt puzzles");
  if (!text) return {};
  std::string why;
  std::optional<Dealt> d = parseText(*text, why);
  if (!d) {
    // kept_file::read has dealt with files it could not read; this is for one that was read but
    // does not parse.
    kept_file::moveAside(kFileName, "Dealt puzzles", why);
    return {};
  }
  return *d;
}

// After a load that failed to read the file, kept_file::write refuses, so the empty record load
// gave cannot replace the list on disk.
void save(const Dealt& d) { kept_file::write(kFileName, toText(d), "Dealt puzzles"); }

}  // namespace dealt
