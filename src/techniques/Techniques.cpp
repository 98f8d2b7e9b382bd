// The solving techniques. Each one walks the grid in a fixed order and hands every instance it
// finds to the search: the grader applies each at once and goes on, so later instances see the
// grid as changed by earlier ones; a hint keeps the first and stops.
#include <bit>
#include <cstdint>
#include <vector>

#include "techniques/Steps.h"

namespace sudoku::techniques {
namespace {

inline int popcount(unsigned x) { return std::popcount(x); }
inline std::uint16_t bitOf(int digit) { return static_cast<std::uint16_t>(1u << (digit - 1)); }
inline std::uint8_t u8(int v) { return static_cast<std::uint8_t>(v); }

// Adds the elimination of `digit` from `cell` to the step when the cell still has it.
inline void ruleOut(const Pencilmarks& b, Step& step, int cell, int digit) {
  if (b.has(cell, digit)) step.eliminations.push_back({u8(cell), u8(digit)});
}

// ---------------------------------------------------------------------------
// Singles

bool nakedSingles(StepSearch& s) {
  Pencilmarks& b = s.board;
  for (int c = 0; c < 81; ++c) {
    if (b.value[c]) continue;
    const unsigned m = b.cand[c];
    if (m == 0) {
      b.broken = true;
      return false;
    }
    if ((m & (m - 1)) == 0) {
      const int digit = std::countr_zero(m) + 1;
      Step& step = s.begin(Technique::NakedSingle);
      step.digits = bitOf(digit);
      step.cells = {u8(c)};
      step.placements = {{u8(c), u8(digit)}};
      if (s.emit()) return true;
    }
  }
  return false;
}

bool hiddenSingles(StepSearch& s) {
  Pencilmarks& b = s.board;
  const Geometry& g = geometry();
  for (int u = 0; u < 27; ++u) {
    const unsigned placed = b.placedIn(u);
    for (int d = 1; d <= 9; ++d) {
      if (placed & (1u << (d - 1))) continue;
      const unsigned pos = b.positions(u, d);
      if (pos == 0) {
        b.broken = true;
        return false;
      }
      if ((pos & (pos - 1)) == 0) {
        const int cell = g.unit[u][std::countr_zero(pos)];
        Step& step = s.begin(Technique::HiddenSingle);
        step.digits = bitOf(d);
        step.house = static_cast<std::int8_t>(u);
        step.cells = {u8(cell)};
        step.placements = {{u8(cell), u8(d)}};
        if (s.emit()) return true;
      }
    }
  }
  return false;
}

// ---------------------------------------------------------------------------
// Locked candidates

// The cells of unit u at the unit-local positions `pos`.
void addCells(Step& step, int u, unsigned pos) {
  const Geometry& g = geometry();
  for (unsigned m = pos; m; m &= m - 1) step.cells.push_back(g.unit[u][std::countr_zero(m)]);
}

bool pointing(StepSearch& s) {
  const Pencilmarks& b = s.board;
  const Geometry& g = geometry();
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
      Step& step = s.begin(Technique::Pointing);
      for (int k = 0; k < 9; ++k) {
        const int c = g.unit[line][k];
        if (g.unitsOf[c][2] != u) ruleOut(b, step, c, d);
      }
      if (step.eliminations.empty()) continue;
      step.digits = bitOf(d);
      step.house = static_cast<std::int8_t>(u);
      step.target = static_cast<std::int8_t>(line);
      addCells(step, u, pos);
      if (s.emit()) return true;
    }
  }
  return false;
}

bool boxLineReduction(StepSearch& s) {
  const Pencilmarks& b = s.board;
  const Geometry& g = geometry();
  for (int line = 0; line < 18; ++line) {
    for (int d = 1; d <= 9; ++d) {
      const unsigned pos = b.positions(line, d);
      if (popcount(pos) < 2) continue;
      // Line-local index k: the k-th cell along the line; boxes are k / 3.
      if ((pos & 0007) != pos && (pos & 0070) != pos && (pos & 0700) != pos) continue;
      const int box = g.unitsOf[g.unit[line][std::countr_zero(pos)]][2];
      Step& step = s.begin(Technique::BoxLineReduction);
      for (int k = 0; k < 9; ++k) {
        const int c = g.unit[box][k];
        if (g.unitsOf[c][line < 9 ? 0 : 1] != line) ruleOut(b, step, c, d);
      }
      if (step.eliminations.empty()) continue;
      step.digits = bitOf(d);
      step.house = static_cast<std::int8_t>(line);
      step.target = static_cast<std::int8_t>(box);
      addCells(step, line, pos);
      if (s.emit()) return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------
// Naked and hidden subsets

// Calls f(indexes) for every k-element subset of the items 0..n-1 until f answers true; answers
// whether it did.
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

Technique nakedKind(int size) {
  return size == 2 ? Technique::NakedPair : size == 3 ? Technique::NakedTriple : Technique::NakedQuad;
}
Technique hiddenKind(int size) {
  return size == 2 ? Technique::HiddenPair : size == 3 ? Technique::HiddenTriple : Technique::HiddenQuad;
}

bool nakedSubsets(StepSearch& s, int size) {
  const Pencilmarks& b = s.board;
  const Geometry& g = geometry();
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
    const bool stop = forEachCombination(n, size, [&](const int* idx) {
      unsigned digits = 0;
      for (int i = 0; i < size; ++i) digits |= b.cand[cells[idx[i]]];
      if (popcount(digits) != size) return false;
      Step& step = s.begin(nakedKind(size));
      for (int k = 0; k < 9; ++k) {
        const int c = g.unit[u][k];
        if (b.value[c]) continue;
        bool inSubset = false;
        for (int i = 0; i < size; ++i) inSubset |= cells[idx[i]] == c;
        if (inSubset) continue;
        for (unsigned m = b.cand[c] & digits; m; m &= m - 1) ruleOut(b, step, c, std::countr_zero(m) + 1);
      }
      if (step.eliminations.empty()) return false;
      step.digits = static_cast<std::uint16_t>(digits);
      step.house = static_cast<std::int8_t>(u);
      for (int i = 0; i < size; ++i) step.cells.push_back(u8(cells[idx[i]]));
      return s.emit();
    });
    if (stop) return true;
  }
  return false;
}

bool hiddenSubsets(StepSearch& s, int size) {
  const Pencilmarks& b = s.board;
  const Geometry& g = geometry();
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
    const bool stop = forEachCombination(n, size, [&](const int* idx) {
      unsigned cells = 0, keep = 0;
      for (int i = 0; i < size; ++i) {
        cells |= pos[idx[i]];
        keep |= 1u << (digits[idx[i]] - 1);
      }
      if (popcount(cells) != size) return false;
      Step& step = s.begin(hiddenKind(size));
      for (unsigned m = cells; m; m &= m - 1) {
        const int c = g.unit[u][std::countr_zero(m)];
        for (unsigned o = b.cand[c] & ~keep & 0x1FFu; o; o &= o - 1) ruleOut(b, step, c, std::countr_zero(o) + 1);
      }
      if (step.eliminations.empty()) return false;
      step.digits = static_cast<std::uint16_t>(keep);
      step.house = static_cast<std::int8_t>(u);
      addCells(step, u, cells);
      return s.emit();
    });
    if (stop) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Fish: X-wing (2), swordfish (3), jellyfish (4)

Technique fishKind(int size) {
  return size == 2 ? Technique::XWing : size == 3 ? Technique::Swordfish : Technique::Jellyfish;
}

bool fish(StepSearch& s, int size) {
  const Pencilmarks& b = s.board;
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
      const auto cellAt = [orientation](int base, int cover) {
        return orientation == 0 ? base * 9 + cover : cover * 9 + base;
      };
      const bool stop = forEachCombination(n, size, [&](const int* idx) {
        unsigned cover = 0, base = 0;
        for (int i = 0; i < size; ++i) {
          cover |= masks[idx[i]];
          base |= 1u << lines[idx[i]];
        }
        if (popcount(cover) != size) return false;
        Step& step = s.begin(fishKind(size));
        for (unsigned m = cover; m; m &= m - 1) {
          const int coverLine = std::countr_zero(m);
          for (int i = 0; i < 9; ++i) {
            if (base & (1u << i)) continue;
            ruleOut(b, step, cellAt(i, coverLine), d);
          }
        }
        if (step.eliminations.empty()) return false;
        step.digits = bitOf(d);
        step.baseLines = static_cast<std::uint16_t>(base);
        step.coverLines = static_cast<std::uint16_t>(cover);
        step.baseRows = orientation == 0;
        for (int i = 0; i < size; ++i) {
          for (unsigned m = masks[idx[i]]; m; m &= m - 1) {
            step.cells.push_back(u8(cellAt(lines[idx[i]], std::countr_zero(m))));
          }
        }
        return s.emit();
      });
      if (stop) return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------
// Wings

bool xyWing(StepSearch& s) {
  const Pencilmarks& b = s.board;
  const Geometry& g = geometry();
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
        Step& step = s.begin(Technique::XYWing);
        for (std::uint8_t t : g.peers[a]) {
          if (t != bc && g.sees[t][bc]) ruleOut(b, step, t, digit);
        }
        if (step.eliminations.empty()) continue;
        step.digits = static_cast<std::uint16_t>(z);
        step.cells = {u8(pivot), a, bc};
        if (s.emit()) return true;
      }
    }
  }
  return false;
}

bool xyzWing(StepSearch& s) {
  const Pencilmarks& b = s.board;
  const Geometry& g = geometry();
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
        Step& step = s.begin(Technique::XYZWing);
        for (std::uint8_t t : g.peers[pivot]) {
          if (t != a && t != bc && g.sees[t][a] && g.sees[t][bc]) ruleOut(b, step, t, digit);
        }
        if (step.eliminations.empty()) continue;
        step.digits = static_cast<std::uint16_t>(z);
        step.cells = {u8(pivot), a, bc};
        if (s.emit()) return true;
      }
    }
  }
  return false;
}

// ---------------------------------------------------------------------------
// Simple colouring: the conjugate pairs of one digit (units where it has two
// places) split its candidates into two colours, one of which is all true.

bool simpleColouring(StepSearch& s) {
  const Pencilmarks& b = s.board;
  const Geometry& g = geometry();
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
      Step& step = s.begin(Technique::SimpleColouring);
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
          if (colour[cluster[i]] == falseColour) ruleOut(b, step, cluster[i], d);
        }
      } else {
        // Colour trap: a cell outside the cluster that sees both colours.
        for (int c = 0; c < 81; ++c) {
          if (!(b.cand[c] & bit)) continue;
          bool inCluster = false, sees0 = false, sees1 = false;
          for (int i = 0; i < n; ++i) {
            const int x = cluster[i];
            if (x == c) inCluster = true;
            if (g.sees[c][x]) (colour[x] == 0 ? sees0 : sees1) = true;
          }
          if (!inCluster && sees0 && sees1) ruleOut(b, step, c, d);
        }
      }
      if (step.eliminations.empty()) continue;
      step.digits = static_cast<std::uint16_t>(bit);
      // The cluster, one colour after the other.
      for (int want = 0; want < 2; ++want) {
        for (int i = 0; i < n; ++i) {
          if (colour[cluster[i]] == want) step.cells.push_back(u8(cluster[i]));
        }
      }
      if (s.emit()) return true;
    }
  }
  return false;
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
  bool intersects(const NodeSet& o) const {
    for (int i = 0; i < kWords; ++i) {
      if (w[i] & o.w[i]) return true;
    }
    return false;
  }
  int firstCommon(const NodeSet& o) const {
    for (int i = 0; i < kWords; ++i) {
      if (const std::uint64_t x = w[i] & o.w[i]) return i * 64 + std::countr_zero(x);
    }
    return -1;
  }
};

enum ChainKind { kSingleDigit, kBivalueCells, kMixed };

Technique chainKind(ChainKind kind) {
  return kind == kSingleDigit    ? Technique::XChain
         : kind == kBivalueCells ? Technique::XYChain
                                 : Technique::AlternatingChain;
}

inline int node(int cell, int digit) { return cell * 9 + digit - 1; }
inline Candidate candidateOf(int n) { return {u8(n / 9), u8(n % 9 + 1)}; }

class ChainLinks {
 public:
  ChainLinks(const Pencilmarks& b, ChainKind kind) : b_(b), kind_(kind), strongStart_(kNodes + 1, 0) {
    const Geometry& g = geometry();
    strong_.reserve(kNodes * 4);
    for (int c = 0; c < 81; ++c) {
      for (int d = 1; d <= 9; ++d) {
        const int n = node(c, d);
        strongStart_[n] = static_cast<std::uint16_t>(strong_.size());
        if (!(b.cand[c] & (1u << (d - 1)))) continue;
        if (kind != kBivalueCells) {
          for (int k = 0; k < 3; ++k) {
            const int u = g.unitsOf[c][k];
            const unsigned pos = b.positions(u, d);
            if (popcount(pos) != 2) continue;
            for (unsigned m = pos; m; m &= m - 1) {
              const int other = g.unit[u][std::countr_zero(m)];
              if (other != c) strong_.push_back(static_cast<std::uint16_t>(node(other, d)));
            }
          }
        }
        if (kind != kSingleDigit && popcount(b.cand[c]) == 2) {
          const unsigned rest = b.cand[c] & ~(1u << (d - 1));
          strong_.push_back(static_cast<std::uint16_t>(node(c, std::countr_zero(rest) + 1)));
        }
      }
    }
    strongStart_[kNodes] = static_cast<std::uint16_t>(strong_.size());
  }

  bool hasStrong(int n) const { return strongStart_[n] != strongStart_[n + 1]; }

  template <typename F>
  void forEachStrong(int n, F&& f) const {
    for (int i = strongStart_[n]; i < strongStart_[n + 1]; ++i) f(static_cast<int>(strong_[i]));
  }

  // Calls f(m) for every node weakly linked to n.
  template <typename F>
  void forEachWeak(int n, F&& f) const {
    const Geometry& g = geometry();
    const int c = n / 9, d = n % 9 + 1;
    const unsigned bit = 1u << (d - 1);
    for (std::uint8_t p : g.peers[c]) {
      if (b_.cand[p] & bit) f(node(p, d));
    }
    if (kind_ == kMixed) {
      for (unsigned m = b_.cand[c] & ~bit; m; m &= m - 1) f(node(c, std::countr_zero(m) + 1));
    }
  }

  // The nodes proven true when s is false. With `to` given, stops once `to` is proven true and
  // writes the chain from s to it into `chain`.
  NodeSet impliedTrue(int s, int to = -1, std::vector<Candidate>* chain = nullptr) const {
    NodeSet seenFalse, seenTrue;
    queue_.clear();
    // Entries: node * 2 + (1 if true); parent_ holds the entry each was reached from.
    if (chain) parent_.assign(2 * kNodes, 0xFFFF);
    seenFalse.set(s);
    queue_.push_back(static_cast<std::uint16_t>(s * 2));
    for (std::size_t head = 0; head < queue_.size(); ++head) {
      const std::uint16_t from = queue_[head];
      const int n = from >> 1;
      if (from & 1) {
        forEachWeak(n, [&](int m) {
          if (!seenFalse.has(m)) {
            seenFalse.set(m);
            reach(static_cast<std::uint16_t>(m * 2), from, chain != nullptr);
          }
        });
      } else {
        forEachStrong(n, [&](int m) {
          if (!seenTrue.has(m)) {
            seenTrue.set(m);
            reach(static_cast<std::uint16_t>(m * 2 + 1), from, chain != nullptr);
          }
        });
      }
      if (chain && seenTrue.has(to)) break;
    }
    if (chain) {
      chain->clear();
      for (std::uint16_t e = static_cast<std::uint16_t>(to * 2 + 1); e != 0xFFFF; e = parent_[e]) {
        chain->insert(chain->begin(), candidateOf(e >> 1));
        if (e == s * 2) break;
      }
    }
    return seenTrue;
  }

 private:
  void reach(std::uint16_t entry, std::uint16_t from, bool keepParent) const {
    if (keepParent) parent_[entry] = from;
    queue_.push_back(entry);
  }

  const Pencilmarks& b_;
  ChainKind kind_;
  std::vector<std::uint16_t> strongStart_;
  std::vector<std::uint16_t> strong_;
  mutable std::vector<std::uint16_t> queue_;
  mutable std::vector<std::uint16_t> parent_;
};

bool chains(StepSearch& s, ChainKind kind) {
  const Pencilmarks& b = s.board;
  const ChainLinks links(b, kind);

  // For every node s with a strong link: the nodes proven true when s is false.
  std::vector<NodeSet> impliedTrue(kNodes);
  for (int n = 0; n < kNodes; ++n) {
    if (links.hasStrong(n)) impliedTrue[n] = links.impliedTrue(n);
  }

  // A candidate e falls when some s weakly linked to e being false proves some
  // t weakly linked to e true.
  struct Doom {
    int e, s, t;
  };
  std::vector<Doom> doomed;
  for (int c = 0; c < 81; ++c) {
    for (unsigned m = b.cand[c]; m; m &= m - 1) {
      const int e = node(c, std::countr_zero(m) + 1);
      NodeSet weak;
      links.forEachWeak(e, [&](int x) { weak.set(x); });
      int from = -1, to = -1;
      links.forEachWeak(e, [&](int x) {
        if (from < 0 && impliedTrue[x].intersects(weak)) {
          from = x;
          to = impliedTrue[x].firstCommon(weak);
        }
      });
      if (from < 0) continue;
      doomed.push_back({e, from, to});
      if (s.firstOnly()) break;
    }
    if (s.firstOnly() && !doomed.empty()) break;
  }
  // Every candidate the chains rule out is ruled out together, after the search: the links
  // were found on the grid as it stood.
  for (const Doom& d : doomed) {
    Step& step = s.begin(chainKind(kind));
    if (s.firstOnly()) {
      // The chain that proves it, and everything else that the same two ends rule out.
      links.impliedTrue(d.s, d.t, &step.chain);
      NodeSet fromS, fromT;
      links.forEachWeak(d.s, [&](int x) { fromS.set(x); });
      links.forEachWeak(d.t, [&](int x) { fromT.set(x); });
      for (int x = 0; x < kNodes; ++x) {
        if (fromS.has(x) && fromT.has(x)) step.eliminations.push_back(candidateOf(x));
      }
      step.digits = 0;
      for (const Candidate& k : step.chain) {
        step.digits |= bitOf(k.digit);
        if (step.cells.empty() || step.cells.back() != k.cell) step.cells.push_back(k.cell);
      }
    } else {
      step.eliminations = {candidateOf(d.e)};
    }
    if (s.emit()) return true;
  }
  return false;
}

}  // namespace

void Step::clear(Technique t) {
  technique = t;
  digits = 0;
  house = target = -1;
  baseLines = coverLines = 0;
  baseRows = true;
  cells.clear();
  chain.clear();
  placements.clear();
  eliminations.clear();
}

bool StepSearch::emit() {
  if (mode_ == Mode::FirstOnly) {
    progress_ = true;
    return true;
  }
  for (const Candidate& p : step_.placements) {
    board.place(p.cell, p.digit);
    progress_ = true;
  }
  for (const Candidate& e : step_.eliminations) {
    if (board.eliminate(e.cell, e.digit)) progress_ = true;
  }
  return false;
}

bool runTechnique(Technique t, StepSearch& s) {
  switch (t) {
    case Technique::NakedSingle:
      nakedSingles(s);
      break;
    case Technique::HiddenSingle:
      hiddenSingles(s);
      break;
    case Technique::Pointing:
      pointing(s);
      break;
    case Technique::BoxLineReduction:
      boxLineReduction(s);
      break;
    case Technique::NakedPair:
      nakedSubsets(s, 2);
      break;
    case Technique::HiddenPair:
      hiddenSubsets(s, 2);
      break;
    case Technique::NakedTriple:
      nakedSubsets(s, 3);
      break;
    case Technique::HiddenTriple:
      hiddenSubsets(s, 3);
      break;
    case Technique::NakedQuad:
      nakedSubsets(s, 4);
      break;
    case Technique::HiddenQuad:
      hiddenSubsets(s, 4);
      break;
    case Technique::XWing:
      fish(s, 2);
      break;
    case Technique::Swordfish:
      fish(s, 3);
      break;
    case Technique::Jellyfish:
      fish(s, 4);
      break;
    case Technique::XYWing:
      xyWing(s);
      break;
    case Technique::XYZWing:
      xyzWing(s);
      break;
    case Technique::SimpleColouring:
      simpleColouring(s);
      break;
    case Technique::XChain:
      chains(s, kSingleDigit);
      break;
    case Technique::XYChain:
      chains(s, kBivalueCells);
      break;
    case Technique::AlternatingChain:
      chains(s, kMixed);
      break;
    case Technique::NeedsGuessing:
      break;
  }
  return s.progress();
}

std::optional<Step> nextStep(const Pencilmarks& marks) {
  if (marks.broken || marks.open == 0) return std::nullopt;
  for (int i = 0; i < static_cast<int>(Technique::NeedsGuessing); ++i) {
    Pencilmarks copy = marks;
    StepSearch search(copy, StepSearch::Mode::FirstOnly);
    if (runTechnique(static_cast<Technique>(i), search)) return search.found();
    // A single that finds a cell or a digit with no place left shows the grid cannot be solved.
    if (copy.broken) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace sudoku::techniques
