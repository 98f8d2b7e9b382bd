#include "logic/ExactSolver.h"

#include <bit>
#include <cstdint>

namespace sudoku::logic {
namespace {

// A band is three rows of the grid: bit (r * 9 + c) is row r of the band, column c.
constexpr std::uint32_t kBandFull = 0x7FFFFFFu;
constexpr std::uint32_t kRowBits = 0x1FFu;
constexpr std::uint32_t kBoxInBand[3] = {0x1C0E07u, 0x1C0E07u << 3, 0x1C0E07u << 6};

struct BandMasks {
  std::uint32_t band[3];
};

// For every cell, the cells it rules out when it is filled, itself included:
// its row and box (inside its own band) and its column (in all three bands).
struct PeerTable {
  BandMasks cell[81];
  constexpr PeerTable() : cell{} {
    for (int i = 0; i < 81; ++i) {
      const int band = i / 27, r = (i % 27) / 9, c = i % 9;
      for (int b = 0; b < 3; ++b) {
        const std::uint32_t column = (1u << c) | (1u << (9 + c)) | (1u << (18 + c));
        cell[i].band[b] = column;
      }
      cell[i].band[band] |= kRowBits << (9 * r);
      cell[i].band[band] |= kBoxInBand[c / 3];
    }
  }
};
constexpr PeerTable kPeers;

struct State {
  std::uint32_t cand[9][3];    // digit -> band -> cells where the digit may still go
  std::uint32_t placed[9][3];  // digit -> band -> cells where the digit stands
  std::uint32_t unsolved[3];   // band -> cells still empty
};

inline void place(State& s, int digit, int band, std::uint32_t bit) {
  const BandMasks& peers = kPeers.cell[band * 27 + std::countr_zero(bit)];
  for (int b = 0; b < 3; ++b) s.cand[digit][b] &= ~peers.band[b];
  for (int d = 0; d < 9; ++d) s.cand[d][band] &= ~bit;
  s.placed[digit][band] |= bit;
  s.unsolved[band] &= ~bit;
}

// Fills naked singles, then hidden singles, until neither finds anything.
// Returns false on a contradiction: an empty cell without candidates, or a
// row, column or box where some digit can no longer go.
bool propagate(State& s) {
  for (;;) {
    if ((s.unsolved[0] | s.unsolved[1] | s.unsolved[2]) == 0) return true;

    bool progress = false;
    for (int b = 0; b < 3; ++b) {
      const std::uint32_t open = s.unsolved[b];
      if (open == 0) continue;
      std::uint32_t one = 0, two = 0;
      for (int d = 0; d < 9; ++d) {
        const std::uint32_t x = s.cand[d][b];
        two |= one & x;
        one |= x;
      }
      if (open & ~one) return false;
      std::uint32_t singles = open & ~two;
      while (singles) {
        const std::uint32_t bit = singles & (0u - singles);
        singles ^= bit;
        int digit = 0;
        while (digit < 9 && !(s.cand[digit][b] & bit)) ++digit;
        if (digit == 9) return false;  // an earlier single took its last candidate
        place(s, digit, b, bit);
        progress = true;
      }
    }
    if (progress) continue;

    for (int d = 0; d < 9; ++d) {
      const std::uint32_t* x = s.cand[d];
      const std::uint32_t* p = s.placed[d];
      std::uint32_t found[3] = {0, 0, 0};
      std::uint32_t one = 0, two = 0, placedColumns = 0;
      for (int b = 0; b < 3; ++b) {
        const std::uint32_t xb = x[b], pb = p[b];
        for (int r = 0; r < 3; ++r) {
          const std::uint32_t w = (xb >> (9 * r)) & kRowBits;
          if (w == 0) {
            if (((pb >> (9 * r)) & kRowBits) == 0) return false;
          } else if ((w & (w - 1)) == 0) {
            found[b] |= w << (9 * r);
          }
          two |= one & w;
          one |= w;
          placedColumns |= (pb >> (9 * r)) & kRowBits;
        }
        for (int k = 0; k < 3; ++k) {
          const std::uint32_t w = xb & kBoxInBand[k];
          if (w == 0) {
            if ((pb & kBoxInBand[k]) == 0) return false;
          } else if ((w & (w - 1)) == 0) {
            found[b] |= w;
          }
        }
      }
      if ((one | placedColumns) != kRowBits) return false;
      std::uint32_t columnSingles = one & ~two;
      while (columnSingles) {
        const int c = std::countr_zero(columnSingles);
        columnSingles &= columnSingles - 1;
        const std::uint32_t column = (1u << c) | (1u << (9 + c)) | (1u << (18 + c));
        for (int b = 0; b < 3; ++b) found[b] |= x[b] & column;
      }
      for (int b = 0; b < 3; ++b) {
        std::uint32_t f = found[b];
        while (f) {
          const std::uint32_t bit = f & (0u - f);
          f ^= bit;
          if (s.cand[d][b] & bit) {
            place(s, d, b, bit);
            progress = true;
          } else if (!(s.placed[d][b] & bit)) {
            return false;  // another single of this digit took the cell's unit
          }
        }
      }
    }
    if (!progress) return true;
  }
}

// The empty cell to branch on: a cell with two candidates when there is one,
// else one with the fewest.
void chooseCell(const State& s, int& bandOut, std::uint32_t& bitOut) {
  std::uint32_t best3[3] = {0, 0, 0};
  for (int b = 0; b < 3; ++b) {
    const std::uint32_t open = s.unsolved[b];
    if (open == 0) continue;
    std::uint32_t one = 0, two = 0, three = 0;
    for (int d = 0; d < 9; ++d) {
      const std::uint32_t x = s.cand[d][b];
      three |= two & x;
      two |= one & x;
      one |= x;
    }
    const std::uint32_t pairs = open & two & ~three;
    if (pairs) {
      bandOut = b;
      bitOut = pairs & (0u - pairs);
      return;
    }
    best3[b] = open;
  }
  int bestCount = 10;
  for (int b = 0; b < 3; ++b) {
    std::uint32_t open = best3[b];
    while (open) {
      const std::uint32_t bit = open & (0u - open);
      open ^= bit;
      int n = 0;
      for (int d = 0; d < 9; ++d) n += (s.cand[d][b] & bit) != 0;
      if (n < bestCount) {
        bestCount = n;
        bandOut = b;
        bitOut = bit;
      }
    }
  }
}

struct Search {
  int limit;
  int found = 0;
  Grid81* firstSolution;
  SearchStats* stats;

  void record(const State& s) {
    if (found == 0 && firstSolution) {
      for (int d = 0; d < 9; ++d) {
        for (int b = 0; b < 3; ++b) {
          std::uint32_t x = s.placed[d][b];
          while (x) {
            (*firstSolution)[b * 27 + std::countr_zero(x)] = static_cast<std::uint8_t>(d + 1);
            x &= x - 1;
          }
        }
      }
    }
    ++found;
  }

  void run(State& s) {
    if (!propagate(s)) return;
    if ((s.unsolved[0] | s.unsolved[1] | s.unsolved[2]) == 0) {
      record(s);
      return;
    }
    int band = 0;
    std::uint32_t bit = 0;
    chooseCell(s, band, bit);
    for (int d = 0; d < 9 && found < limit; ++d) {
      if (!(s.cand[d][band] & bit)) continue;
      if (stats) ++stats->guesses;
      State next = s;
      place(next, d, band, bit);
      run(next);
    }
  }
};

}  // namespace

int countSolutions(const Grid81& puzzle, int limit, Grid81* firstSolution, SearchStats* stats) {
  if (limit <= 0) return 0;
  State s;
  for (int d = 0; d < 9; ++d) {
    for (int b = 0; b < 3; ++b) {
      s.cand[d][b] = kBandFull;
      s.placed[d][b] = 0;
    }
  }
  for (int b = 0; b < 3; ++b) s.unsolved[b] = kBandFull;
  for (int i = 0; i < 81; ++i) {
    const int v = puzzle[i];
    if (v == 0) continue;
    if (v > 9) return 0;
    const int band = i / 27;
    const std::uint32_t bit = 1u << (i % 27);
    if (!(s.cand[v - 1][band] & bit)) return 0;
    place(s, v - 1, band, bit);
  }
  Search search{limit, 0, firstSolution, stats};
  search.run(s);
  return search.found;
}

bool hasUniqueSolution(const Grid81& puzzle) { return countSolutions(puzzle, 2) == 1; }

}  // namespace sudoku::logic
