// The packed form of the puzzle tables (PuzzleTables.h): written by the generator, read by the bank.
#include <cstddef>
#include <cstdint>

#include "puzzles/tables/PuzzleTables.h"

namespace sudoku::tables {

namespace {

// Eight rows take 152 bits; with the 81 flags that makes 233 of the 240 bits in 30 bytes.
constexpr int kRankBits = 19;  // 9! = 362880 orders fit 19 bits

constexpr std::uint32_t factorial(int n) { return n <= 1 ? 1 : static_cast<std::uint32_t>(n) * factorial(n - 1); }

struct BitWriter {
  PackedPuzzle& out;
  int at = 0;
  // Only sets bits and never clears one, so the target must start zeroed, as it does in pack.
  void put(std::uint32_t value, int bits) {
    for (int i = 0; i < bits; ++i, ++at) {
      if ((value >> i) & 1u) out[static_cast<size_t>(at / 8)] |= static_cast<unsigned char>(1u << (at % 8));
    }
  }
};

struct BitReader {
  const PackedPuzzle& in;
  int at = 0;
  std::uint32_t take(int bits) {
    std::uint32_t value = 0;
    for (int i = 0; i < bits; ++i, ++at) {
      if ((in[static_cast<size_t>(at / 8)] >> (at % 8)) & 1u) value |= 1u << i;
    }
    return value;
  }
};

// The rank of a row's order of the digits 1-9: for each place, how many digits not yet used are
// smaller, weighted by the orders of the places after it.
std::uint32_t rankOf(const int* row) {
  bool used[10] = {};
  std::uint32_t rank = 0;
  for (int i = 0; i < 9; ++i) {
    int smaller = 0;
    for (int d = 1; d < row[i]; ++d) smaller += !used[d];
    used[row[i]] = true;
    // The row 2 1 3 4 5 6 7 8 9 has one smaller unused digit at its first place and none later: 1
    // * 8! = 40320.
    rank += static_cast<std::uint32_t>(smaller) * factorial(8 - i);
  }
  return rank;
}

// Undoes rankOf. The rank must be below 9!, so that the first place skips at most 8 digits. Rank
// 40320 skips one digit, takes 2, and the remaining zeros take 1, 3, 4 and so on in ascending
// order.
void rowOf(std::uint32_t rank, int* row) {
  bool used[10] = {};
  for (int i = 0; i < 9; ++i) {
    const std::uint32_t weight = factorial(8 - i);
    auto skip = static_cast<int>(rank / weight);
    rank %= weight;
    int d = 1;
    for (;; ++d) {
      if (used[d]) continue;
      if (skip-- == 0) break;
    }
    used[d] = true;
    row[i] = d;
  }
}

}  // namespace

PackedPuzzle pack(const PuzzleDigits& puzzle) {
  PackedPuzzle out{};
  BitWriter bits{out};
  // Flags first, then rows: unpack must take the bits in this same order and width.
  for (int i = 0; i < 81; ++i) bits.put(puzzle.givens[static_cast<size_t>(i)] != 0 ? 1 : 0, 1);
  for (int r = 0; r < 8; ++r) bits.put(rankOf(&puzzle.solution[static_cast<size_t>(r * 9)]), kRankBits);
  return out;
}

PuzzleDigits unpack(const PackedPuzzle& packed) {
  PuzzleDigits p{};
  BitReader bits{packed};
  bool given[81];
  for (bool& g : given) g = bits.take(1) != 0;
  for (int r = 0; r < 8; ++r) rowOf(bits.take(kRankBits), &p.solution[static_cast<size_t>(r * 9)]);
  for (int c = 0; c < 9; ++c) {
    int sum = 0;
    for (int r = 0; r < 8; ++r) sum += p.solution[static_cast<size_t>(r * 9 + c)];
    // A solved column sums to 45, so eight digits that add up to 38 leave 7 for the last row.
    p.solution[static_cast<size_t>(72 + c)] = 45 - sum;
  }
  // Runs after the last row is rebuilt, since given cells take their digits from the solution.
  for (int i = 0; i < 81; ++i) p.givens[static_cast<size_t>(i)] = given[i] ? p.solution[static_cast<size_t>(i)] : 0;
  return p;
}

namespace {
std::string text(const std::array<int, 81>& cells) {
  std::string out;
  for (int v : cells) out += static_cast<char>('0' + v);
  return out;
}
}  // namespace

std::string givensText(const PuzzleRow& row) { return text(unpack(row.packed).givens); }
std::string solutionText(const PuzzleRow& row) { return text(unpack(row.packed).solution); }

}  // namespace sudoku::tables
