// DealtPuzzles: which puzzles a level key has dealt, so that it deals no puzzle twice; and the
// small text file that keeps them, beside the statistics.
//
// A level deals its bank puzzles first, each once, at random among those not yet dealt; once all
// of them are dealt it deals fresh puzzles from the generator and remembers a fingerprint of each,
// so that none comes twice. The file, "sudoku-dealt.txt" in the data directory, one item a line:
//
//   sudoku-dealt 1
//   bank Easy 0 17 42                 the bank positions dealt, in the order dealt
//   fresh Easy 9f86d081884c7d65       fingerprints of the fresh puzzles dealt, oldest first
//
// A level without a line has dealt nothing. Anything else (an unknown line, a position outside
// the bank, one dealt twice, a fingerprint that is not 16 hexadecimal digits) makes the file
// damaged: it is moved aside, as the statistics' are, and dealing starts afresh.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace dealt {

// The fingerprints kept per level: the newest ones, so that the file stays small (a fresh puzzle
// is a random grid among billions; a repeat among older ones is not a real risk).
inline constexpr size_t kFreshKept = 500;

struct Dealt {
  std::map<std::string, std::vector<int>> bank;        // level key -> positions dealt
  std::map<std::string, std::vector<uint64_t>> fresh;  // level key -> fingerprints
  bool operator==(const Dealt&) const = default;
};

// The fingerprint of a puzzle's 81 givens.
uint64_t fingerprint(const std::vector<int>& givens);

// The file's text, and back; parseText answers nothing for a damaged text and says why.
std::string toText(const Dealt& d);
std::optional<Dealt> parseText(const std::string& text, std::string& why);

constexpr const char* kFileName = "sudoku-dealt.txt";

// What the data directory holds: nothing dealt when there is no file; a damaged file is moved
// aside (with a log line) and reads as nothing dealt.
Dealt load();
void save(const Dealt& d);

}  // namespace dealt
