#include "logic/LogicalSolver.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace sudoku::logic {
namespace {

// ---------------------------------------------------------------------------
// Geometry: units 0-8 are the rows, 9-17 the columns, 18-26 the boxes.

struct Geometry {
  std::uint8_t unit[27][9];
  std::uint8_t unitsOf[81][3];  // row, column, box unit of each cell
  std::uint8_t peers[81][20];
  bool sees[81][81];  // distinct cells sharing a unit

  Geometry() : unit{}, unitsOf{}, peers{}, sees{} {
    for (int i = 0; i < 81; ++i) {
      const int r = i / 9, c = i % 9, b = (r / 3) * 3 + c / 3;
      const int k = (r % 3) * 3 + c % 3;
      unit[r][c] = static_cast<std::uint8_t>(i);
      unit[9 + c][r] = static_cast<std::uint8_t>(i);
      unit[18 + b][k] = static_cast<std::uint8_t>(i);
      unitsOf[i][0] = static_cast<std::uint8_t>(r);
      unitsOf[i][1] = static_cast<std::uint8_t>(9 + c);
      unitsOf[i][2] = static_cast<std::uint8_t>(18 + b);
    }
    for (int i = 0; i < 81; ++i) {
      for (int j = 0; j < 81; ++j) {
        sees[i][j] =
            i != j && (i / 9 == j / 9 || i % 9 == j % 9 || ((i / 27) == (j / 27) && (i % 9) / 3 == (j % 9) / 3));
      }
      int n = 0;
      for (int j = 0; j < 81; ++j) {
        if (sees[i][j]) peers[i][n++] = static_cast<std::uint8_t>(j);
      }
    }
  }
};

const Geometry& geometry() {
  static const Geometry g;
  return g;
}

inline int popcount(unsigned x) { return std::popcount(x); }

// ---------------------------------------------------------------------------
// The pencil-marked grid. Candidate bit (d - 1) stands for digit d.

struct Board {
  std::uint16_t cand[81];
  std::uint8_t value[81];
  int open = 81;
  bool broken = false;  // a contradiction showed: the puzzle has no solution

  void place(int cell, int digit) {
    const Geometry& g = geometry();
    value[cell] = static_cast<std::uint8_t>(digit);
    cand[cell] = 0;
    --open;
    const std::uint16_t keep = static_cast<std::uint16_t>(~(1u << (digit - 1)));
    for (std::uint8_t p : g.peers[cell]) cand[p] &= keep;
  }

  bool eliminate(int cell, int digit) {
    const std::uint16_t bit = static_cast<std::uint16_t>(1u << (digit - 1));
    if (!(cand[cell] & bit)) return false;
    cand[cell] &= static_cast<std::uint16_t>(~bit);
    if (cand[cell] == 0) broken = true;
    return true;
  }

  // Unit-local positions (bit k = k-th cell of the unit) where `digit` may go.
  unsigned positions(int u, int digit) const {
    const Geometry& g = geometry();
    const unsigned bit = 1u << (digit - 1);
    unsigned m = 0;
    for (int k = 0; k < 9; ++k) {
      if (cand[g.unit[u][k]] & bit) m |= 1u << k;
    }
    return m;
  }

  // Digits already standing in a unit, as candidate bits.
  unsigned placedIn(int u) const {
    const Geometry& g = geometry();
    unsigned m = 0;
    for (int k = 0; k < 9; ++k) {
      const int v = value[g.unit[u][k]];
      if (v) m |= 1u << (v - 1);
    }
    return m;
  }
};

// ---------------------------------------------------------------------------
// Singles

bool nakedSingles(Board& b) {
  bool progress = false;
  for (int c = 0; c < 81; ++c) {
    if (b.value[c]) continue;
    const unsigned m = b.cand[c];
    if (m == 0) {
      b.broken = true;
      return progress;
    }
    if ((m & (m - 1)) == 0) {
      b.place(c, std::countr_zero(m) + 1);
      progress = true;
    }
  }
  return progress;
}

bool hiddenSingles(Board& b) {
  const Geometry& g = geometry();
  bool progress = false;
  for (int u = 0; u < 27; ++u) {
    const unsigned placed = b.placedIn(u);
    for (int d = 1; d <= 9; ++d) {
      if (placed & (1u << (d - 1))) continue;
      const unsigned pos = b.positions(u, d);
      if (pos == 0) {
        b.broken = true;
        return progress;
      }
      if ((pos & (pos - 1)) == 0) {
        b.place(g.unit[u][std::countr_zero(pos)], d);
        progress = true;
      }
    }
  }
  return progress;
}

// ---------------------------------------------------------------------------
// Locked candidates

bool pointing(Board& b) {
  const Geometry& g = geometry();
  bool progress = false;
  for (int box = 0; box < 9; ++box) {
    const int u = 18 + box;
    for (int d = 1; d <= 9; ++d) {
      const unsigned pos = b.positions(u, d);
      if (popcount(pos) < 2) continue;
      // Box-local index k: row k / 3, column k % 3.
      const bool oneRow = (pos & 0007) == pos || (pos & 0070) == pos || (pos & 0700) == pos;
      const bool oneCol = (pos & 0111) == pos || (pos & 0222) == pos || (pos & 0444) == pos;
      if (!oneRow && !oneCol) continue;
      const int first = g.unit[u][std::countr_zero(pos)];
      const int line = oneRow ? first / 9 : 9 + first % 9;
      for (int k = 0; k < 9; ++k) {
        const int c = g.unit[line][k];
        if (g.unitsOf[c][2] != u && b.eliminate(c, d)) progress = true;
      }
    }
  }
  return progress;
}

bool boxLineReduction(Board& b) {
  const Geometry& g = geometry();
  bool progress = false;
  for (int line = 0; line < 18; ++line) {
    for (int d = 1; d <= 9; ++d) {
      const unsigned pos = b.positions(line, d);
      if (popcount(pos) < 2) continue;
      // Line-local index k: the k-th cell along the line; boxes are k / 3.
      if ((pos & 0007) != pos && (pos & 0070) != pos && (pos & 0700) != pos) continue;
      const int box = g.unitsOf[g.unit[line][std::countr_zero(pos)]][2];
      for (int k = 0; k < 9; ++k) {
        const int c = g.unit[box][k];
        if (g.unitsOf[c][line < 9 ? 0 : 1] != line && b.eliminate(c, d)) progress = true;
      }
    }
  }
  return progress;
}

// ---------------------------------------------------------------------------
// Naked and hidden subsets

// Calls f(mask) for every k-element subset of the items 0..n-1 (mask of indexes).
template <typename F>
bool forEachCombination(int n, int k, F&& f) {
  if (k > n) return false;
  int idx[4];
  for (int i = 0; i < k; ++i) idx[i] = i;
  for (;;) {
    if (f(idx)) return true;
    int i = k - 1;
    while (i >= 0 && idx[i] == n - k + i) --i;
    if (i < 0) return false;
    ++idx[i];
    for (int j = i + 1; j < k; ++j) idx[j] = idx[j - 1] + 1;
  }
}

bool nakedSubsets(Board& b, int size) {
  const Geometry& g = geometry();
  bool progress = false;
  for (int u = 0; u < 27; ++u) {
    int open = 0;
    int cells[9];
    int n = 0;
    for (int k = 0; k < 9; ++k) {
      const int c = g.unit[u][k];
      if (b.value[c]) continue;
      ++open;
      const int count = popcount(b.cand[c]);
      if (count >= 2 && count <= size) cells[n++] = c;
    }
    if (open <= size) continue;
    forEachCombination(n, size, [&](const int* idx) {
      unsigned digits = 0;
      for (int i = 0; i < size; ++i) digits |= b.cand[cells[idx[i]]];
      if (popcount(digits) != size) return false;
      for (int k = 0; k < 9; ++k) {
        const int c = g.unit[u][k];
        if (b.value[c]) continue;
        bool inSubset = false;
        for (int i = 0; i < size; ++i) inSubset |= cells[idx[i]] == c;
        if (inSubset || !(b.cand[c] & digits)) continue;
        b.cand[c] &= static_cast<std::uint16_t>(~digits);
        if (b.cand[c] == 0) b.broken = true;
        progress = true;
      }
      return false;
    });
  }
  return progress;
}

bool hiddenSubsets(Board& b, int size) {
  const Geometry& g = geometry();
  bool progress = false;
  for (int u = 0; u < 27; ++u) {
    int open = 0;
    for (int k = 0; k < 9; ++k) open += b.value[g.unit[u][k]] == 0;
    if (open <= size) continue;
    int digits[9];
    unsigned pos[9];
    int n = 0;
    for (int d = 1; d <= 9; ++d) {
      const unsigned p = b.positions(u, d);
      const int count = popcount(p);
      if (count >= 2 && count <= size) {
        digits[n] = d;
        pos[n++] = p;
      }
    }
    forEachCombination(n, size, [&](const int* idx) {
      unsigned cells = 0, keep = 0;
      for (int i = 0; i < size; ++i) {
        cells |= pos[idx[i]];
        keep |= 1u << (digits[idx[i]] - 1);
      }
      if (popcount(cells) != size) return false;
      for (unsigned m = cells; m; m &= m - 1) {
        const int c = g.unit[u][std::countr_zero(m)];
        if (b.cand[c] & ~keep) {
          b.cand[c] &= static_cast<std::uint16_t>(keep);
          progress = true;
        }
      }
      return false;
    });
  }
  return progress;
}

// ---------------------------------------------------------------------------
// Fish: X-wing (2), swordfish (3), jellyfish (4)

bool fish(Board& b, int size) {
  bool progress = false;
  for (int d = 1; d <= 9; ++d) {
    for (int orientation = 0; orientation < 2; ++orientation) {
      // Base lines are rows (orientation 0) or columns (1); each base line's
      // mask names the cover lines where the digit may go.
      const int baseUnit = orientation == 0 ? 0 : 9;
      int lines[9];
      unsigned masks[9];
      int n = 0;
      for (int i = 0; i < 9; ++i) {
        const unsigned p = b.positions(baseUnit + i, d);
        const int count = popcount(p);
        if (count >= 2 && count <= size) {
          lines[n] = i;
          masks[n++] = p;
        }
      }
      forEachCombination(n, size, [&](const int* idx) {
        unsigned cover = 0, base = 0;
        for (int i = 0; i < size; ++i) {
          cover |= masks[idx[i]];
          base |= 1u << lines[idx[i]];
        }
        if (popcount(cover) != size) return false;
        for (unsigned m = cover; m; m &= m - 1) {
          const int coverLine = std::countr_zero(m);
          for (int i = 0; i < 9; ++i) {
            if (base & (1u << i)) continue;
            const int c = orientation == 0 ? i * 9 + coverLine : coverLine * 9 + i;
            if (b.eliminate(c, d)) progress = true;
          }
        }
        return false;
      });
    }
  }
  return progress;
}

// ---------------------------------------------------------------------------
// Wings

bool xyWing(Board& b) {
  const Geometry& g = geometry();
  bool progress = false;
  for (int pivot = 0; pivot < 81; ++pivot) {
    const unsigned pm = b.cand[pivot];
    if (popcount(pm) != 2) continue;
    for (std::uint8_t a : g.peers[pivot]) {
      const unsigned am = b.cand[a];
      if (popcount(am) != 2 || popcount(am & pm) != 1) continue;
      const unsigned z = am & ~pm;            // the digit the pincers share
      const unsigned wantB = (pm & ~am) | z;  // the pivot's other digit and z
      for (std::uint8_t bc : g.peers[pivot]) {
        if (bc == a || b.cand[bc] != wantB) continue;
        const int digit = std::countr_zero(z) + 1;
        for (std::uint8_t t : g.peers[a]) {
          if (t != bc && g.sees[t][bc] && b.eliminate(t, digit)) progress = true;
        }
      }
    }
  }
  return progress;
}

bool xyzWing(Board& b) {
  const Geometry& g = geometry();
  bool progress = false;
  for (int pivot = 0; pivot < 81; ++pivot) {
    const unsigned pm = b.cand[pivot];
    if (popcount(pm) != 3) continue;
    for (std::uint8_t a : g.peers[pivot]) {
      const unsigned am = b.cand[a];
      if (popcount(am) != 2 || (am & ~pm)) continue;
      for (std::uint8_t bc : g.peers[pivot]) {
        const unsigned bm = b.cand[bc];
        if (bc <= a || popcount(bm) != 2 || (bm & ~pm) || (am | bm) != pm) continue;
        const unsigned z = am & bm;
        const int digit = std::countr_zero(z) + 1;
        for (std::uint8_t t : g.peers[pivot]) {
          if (t != a && t != bc && g.sees[t][a] && g.sees[t][bc] && b.eliminate(t, digit)) {
            progress = true;
          }
        }
      }
    }
  }
  return progress;
}

// ---------------------------------------------------------------------------
// Simple colouring: the conjugate pairs of one digit (units where it has two
// places) split its candidates into two colours, one of which is all true.

bool simpleColouring(Board& b) {
  const Geometry& g = geometry();
  bool progress = false;
  for (int d = 1; d <= 9; ++d) {
    const unsigned bit = 1u << (d - 1);
    // Conjugate partners of each cell.
    std::uint8_t partner[81][3];
    std::uint8_t partners[81] = {};
    for (int u = 0; u < 27; ++u) {
      const unsigned pos = b.positions(u, d);
      if (pos == 0 || popcount(pos) != 2) continue;
      const int c1 = g.unit[u][std::countr_zero(pos)];
      const int c2 = g.unit[u][31 - std::countl_zero(pos)];
      bool known = false;
      for (int i = 0; i < partners[c1]; ++i) known |= partner[c1][i] == c2;
      if (known) continue;
      partner[c1][partners[c1]++] = static_cast<std::uint8_t>(c2);
      partner[c2][partners[c2]++] = static_cast<std::uint8_t>(c1);
    }
    std::int8_t colour[81];
    for (int i = 0; i < 81; ++i) colour[i] = -1;
    for (int start = 0; start < 81; ++start) {
      if (partners[start] == 0 || colour[start] >= 0) continue;
      int cluster[81];
      int n = 0;
      cluster[n++] = start;
      colour[start] = 0;
      for (int i = 0; i < n; ++i) {
        const int c = cluster[i];
        for (int k = 0; k < partners[c]; ++k) {
          const int p = partner[c][k];
          if (colour[p] < 0) {
            colour[p] = static_cast<std::int8_t>(1 - colour[c]);
            cluster[n++] = p;
          }
        }
      }
      // Colour wrap: two cells of one colour see each other, so that colour is false.
      int falseColour = -1;
      for (int i = 0; i < n && falseColour < 0; ++i) {
        for (int j = i + 1; j < n; ++j) {
          if (colour[cluster[i]] == colour[cluster[j]] && g.sees[cluster[i]][cluster[j]]) {
            falseColour = colour[cluster[i]];
            break;
          }
        }
      }
      if (falseColour >= 0) {
        for (int i = 0; i < n; ++i) {
          if (colour[cluster[i]] == falseColour && b.eliminate(cluster[i], d)) progress = true;
        }
        continue;
      }
      // Colour trap: a cell outside the cluster that sees both colours.
      for (int c = 0; c < 81; ++c) {
        if (!(b.cand[c] & bit)) continue;
        bool inCluster = false, sees0 = false, sees1 = false;
        for (int i = 0; i < n; ++i) {
          const int x = cluster[i];
          if (x == c) inCluster = true;
          if (g.sees[c][x]) (colour[x] == 0 ? sees0 : sees1) = true;
        }
        if (!inCluster && sees0 && sees1 && b.eliminate(c, d)) progress = true;
      }
    }
  }
  return progress;
}

// ---------------------------------------------------------------------------
// Alternating inference chains.
//
// A node is one candidate (cell, digit). A strong link between two nodes means
// at least one of them is true (a unit with two places for a digit, or a cell
// with two candidates); a weak link means at most one is (two candidates of a
// cell, or one digit in two cells that see each other). Following a strong link
// from a false node, then a weak link from the true node reached, and so on,
// proves "if s is false then t is true". A candidate weakly linked to both s
// and t is then false: were it true, s and t would both be false.

constexpr int kNodes = 81 * 9;
constexpr int kWords = (kNodes + 63) / 64;

struct NodeSet {
  std::uint64_t w[kWords] = {};
  void set(int i) { w[i >> 6] |= std::uint64_t{1} << (i & 63); }
  bool has(int i) const { return (w[i >> 6] >> (i & 63)) & 1; }
  bool any() const {
    std::uint64_t x = 0;
    for (std::uint64_t v : w) x |= v;
    return x != 0;
  }
  bool intersects(const NodeSet& o) const {
    for (int i = 0; i < kWords; ++i) {
      if (w[i] & o.w[i]) return true;
    }
    return false;
  }
};

enum ChainKind { kSingleDigit, kBivalueCells, kMixed };

bool chains(Board& b, ChainKind kind) {
  const Geometry& g = geometry();
  auto node = [](int cell, int digit) { return cell * 9 + digit - 1; };

  // Strong links of every node, restricted to the kind of chain.
  std::vector<std::uint16_t> strongStart(kNodes + 1, 0);
  std::vector<std::uint16_t> strong;
  strong.reserve(kNodes * 4);
  for (int c = 0; c < 81; ++c) {
    for (int d = 1; d <= 9; ++d) {
      const int n = node(c, d);
      strongStart[n] = static_cast<std::uint16_t>(strong.size());
      if (!(b.cand[c] & (1u << (d - 1)))) continue;
      if (kind != kBivalueCells) {
        for (int k = 0; k < 3; ++k) {
          const int u = g.unitsOf[c][k];
          const unsigned pos = b.positions(u, d);
          if (popcount(pos) != 2) continue;
          for (unsigned m = pos; m; m &= m - 1) {
            const int other = g.unit[u][std::countr_zero(m)];
            if (other != c) strong.push_back(static_cast<std::uint16_t>(node(other, d)));
          }
        }
      }
      if (kind != kSingleDigit && popcount(b.cand[c]) == 2) {
        const unsigned rest = b.cand[c] & ~(1u << (d - 1));
        strong.push_back(static_cast<std::uint16_t>(node(c, std::countr_zero(rest) + 1)));
      }
    }
  }
  strongStart[kNodes] = static_cast<std::uint16_t>(strong.size());

  // Calls f(m) for every node weakly linked to n.
  auto forEachWeak = [&](int n, auto&& f) {
    const int c = n / 9, d = n % 9 + 1;
    const unsigned bit = 1u << (d - 1);
    for (std::uint8_t p : g.peers[c]) {
      if (b.cand[p] & bit) f(node(p, d));
    }
    if (kind == kMixed) {
      for (unsigned m = b.cand[c] & ~bit; m; m &= m - 1) f(node(c, std::countr_zero(m) + 1));
    }
  };

  // For every node s with a strong link: the nodes proven true when s is false.
  std::vector<NodeSet> impliedTrue(kNodes);
  std::vector<std::uint16_t> queue;
  queue.reserve(2 * kNodes);
  for (int s = 0; s < kNodes; ++s) {
    if (strongStart[s] == strongStart[s + 1]) continue;
    NodeSet seenFalse, seenTrue;
    queue.clear();
    seenFalse.set(s);
    queue.push_back(static_cast<std::uint16_t>(s * 2));  // entries: node * 2 + (1 if true)
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const int n = queue[head] >> 1;
      if (queue[head] & 1) {
        forEachWeak(n, [&](int m) {
          if (!seenFalse.has(m)) {
            seenFalse.set(m);
            queue.push_back(static_cast<std::uint16_t>(m * 2));
          }
        });
      } else {
        for (int i = strongStart[n]; i < strongStart[n + 1]; ++i) {
          const int m = strong[i];
          if (!seenTrue.has(m)) {
            seenTrue.set(m);
            queue.push_back(static_cast<std::uint16_t>(m * 2 + 1));
          }
        }
      }
    }
    impliedTrue[s] = seenTrue;
  }

  // A candidate e falls when some s weakly linked to e being false proves some
  // t weakly linked to e true.
  std::vector<int> doomed;
  for (int c = 0; c < 81; ++c) {
    for (unsigned m = b.cand[c]; m; m &= m - 1) {
      const int e = node(c, std::countr_zero(m) + 1);
      NodeSet weak;
      forEachWeak(e, [&](int x) { weak.set(x); });
      bool falls = false;
      forEachWeak(e, [&](int s) {
        if (!falls && impliedTrue[s].intersects(weak)) falls = true;
      });
      if (falls) doomed.push_back(e);
    }
  }
  for (int e : doomed) b.eliminate(e / 9, e % 9 + 1);
  return !doomed.empty();
}

bool apply(Technique t, Board& b) {
  switch (t) {
    case Technique::NakedSingle:
      return nakedSingles(b);
    case Technique::HiddenSingle:
      return hiddenSingles(b);
    case Technique::Pointing:
      return pointing(b);
    case Technique::BoxLineReduction:
      return boxLineReduction(b);
    case Technique::NakedPair:
      return nakedSubsets(b, 2);
    case Technique::HiddenPair:
      return hiddenSubsets(b, 2);
    case Technique::NakedTriple:
      return nakedSubsets(b, 3);
    case Technique::HiddenTriple:
      return hiddenSubsets(b, 3);
    case Technique::NakedQuad:
      return nakedSubsets(b, 4);
    case Technique::HiddenQuad:
      return hiddenSubsets(b, 4);
    case Technique::XWing:
      return fish(b, 2);
    case Technique::Swordfish:
      return fish(b, 3);
    case Technique::Jellyfish:
      return fish(b, 4);
    case Technique::XYWing:
      return xyWing(b);
    case Technique::XYZWing:
      return xyzWing(b);
    case Technique::SimpleColouring:
      return simpleColouring(b);
    case Technique::XChain:
      return chains(b, kSingleDigit);
    case Technique::XYChain:
      return chains(b, kBivalueCells);
    case Technique::AlternatingChain:
      return chains(b, kMixed);
    case Technique::NeedsGuessing:
      return false;
  }
  return false;
}

constexpr std::uint32_t kAllTechniques = (1u << static_cast<int>(Technique::NeedsGuessing)) - 1;

}  // namespace

LogicalSolver::LogicalSolver() : enabled_(kAllTechniques) {}

void LogicalSolver::disable(Technique t) { enabled_ &= ~(1u << static_cast<int>(t)); }

void LogicalSolver::enable(Technique t) { enabled_ |= (1u << static_cast<int>(t)) & kAllTechniques; }

bool LogicalSolver::isEnabled(Technique t) const { return (enabled_ >> static_cast<int>(t)) & 1u; }

Grade LogicalSolver::solve(const Grid81& puzzle) const {
  Board b;
  for (int c = 0; c < 81; ++c) {
    b.cand[c] = 0x1FF;
    b.value[c] = 0;
  }
  for (int c = 0; c < 81; ++c) {
    const int v = puzzle[c];
    if (v == 0) continue;
    if (v > 9 || !(b.cand[c] & (1u << (v - 1)))) {
      b.broken = true;
      break;
    }
    b.place(c, v);
  }

  Grade grade;
  int hardest = 0;
  while (b.open > 0 && !b.broken) {
    bool progress = false;
    for (int i = 0; i < static_cast<int>(Technique::NeedsGuessing); ++i) {
      const auto t = static_cast<Technique>(i);
      if (!isEnabled(t) || !apply(t, b)) continue;
      ++grade.steps[i];
      if (i > hardest) hardest = i;
      progress = true;
      break;
    }
    if (!progress) break;
  }
  grade.solved = b.open == 0 && !b.broken;
  grade.hardest = grade.solved ? static_cast<Technique>(hardest) : Technique::NeedsGuessing;
  for (int c = 0; c < 81; ++c) grade.grid[c] = b.value[c];
  return grade;
}

Technique gradePuzzle(const Grid81& puzzle) { return LogicalSolver().solve(puzzle).hardest; }

}  // namespace sudoku::logic
