/*
 * Puts a step into English at two strengths: nudgeStep says where to look, describeStep names the
 * cells, the digits and the reason. Both switch on the technique and append through the small add
 * helpers, which turn 0-based cells, units and bits into the 1-based names a player reads. Which
 * fields of the step are read depends on the technique, so a step must carry the house, target,
 * line bits, cells or chain that its case uses.
 */
#include "techniques/StepText.h"

#include <bit>

// The texts are built by appending to one string: the hint ships in the web download, and a
// chain of string additions costs far more code there than the same appends.
namespace sudoku::techniques {
namespace {

void addNumber(std::string& out, int v) { out += std::to_string(v); }

// Appends item(0) … item(n - 1) as "a", "a and b", "a, b and c" (`between` and `last` between).
template <typename Item>
void addList(std::string& out, int n, Item&& item, const char* between = ", ", const char* last = " and ") {
  // item(i) appends its own text, so it must write to this same string. With n = 3, item 1 is
  // preceded by `between` and item 2 by `last`; one item gets no separator, and n = 0 appends
  // nothing.
  for (int i = 0; i < n; ++i) {
    if (i > 0) out += i + 1 == n ? last : between;
    item(i);
  }
}

void addDigits(std::string& out, unsigned bits) {
  int digits[9];
  int n = 0;
  // m &= m - 1 clears the lowest set bit, so the digits come out ascending: 0b101000 gives 4, then
  // 6. The mask leaves at most nine bits, as many as the array holds.
  for (unsigned m = bits & 0x1FFu; m; m &= m - 1) digits[n++] = std::countr_zero(m) + 1;
  addList(out, n, [&](int i) { addNumber(out, digits[i]); });
}

// The smallest digit of the set: 0b110 gives 2. An empty set has no digit, and the result is then
// no digit either.
int firstDigit(unsigned bits) { return std::countr_zero(bits) + 1; }

// Each kind of unit starts at a multiple of nine, so one remainder numbers all three: unit 13 is
// "column 5", unit 22 is "box 5".
void addUnit(std::string& out, int u) {
  out += u < 9 ? "row " : u < 18 ? "column " : "box ";
  addNumber(out, u % 9 + 1);
}

// Cell 29 is 3 * 9 + 2, so it reads "row 4, column 3".
void addCell(std::string& out, int cell) {
  out += "row ";
  addNumber(out, cell / 9 + 1);
  out += ", column ";
  addNumber(out, cell % 9 + 1);
}

// "rows 2 and 7" or "columns 3 and 8" from line bits.
void addLines(std::string& out, unsigned bits, bool rows) {
  out += rows ? "row" : "column";
  out += std::popcount(bits) > 1 ? "s " : " ";
  int lines[9];
  int n = 0;
  for (unsigned m = bits; m; m &= m - 1) lines[n++] = std::countr_zero(m) + 1;
  addList(out, n, [&](int i) { addNumber(out, lines[i]); });
}

// The cells of some candidates, each once, in the order met.
std::vector<int> cellsOf(const std::vector<Candidate>& candidates) {
  // A cell that loses two digits appears as two candidates but must be named once.
  std::vector<int> out;
  for (const Candidate& c : candidates) {
    bool known = false;
    for (int k : out) known |= k == c.cell;
    if (!known) out.push_back(c.cell);
  }
  return out;
}

// Declared ahead because addEliminations calls it before its body appears.
void addCells(std::string& out, std::vector<int> cells);

// What the eliminations take away: "row 6, columns 1 and 2 cannot be 3" when they are all one
// digit, else each cell and what it cannot be.
void addEliminations(std::string& out, const Step& step) {
  // Gathers the digits lost over all the cells; a single bit means one phrase can cover every
  // cell.
  unsigned digits = 0;
  for (const Candidate& e : step.eliminations) digits |= 1u << (e.digit - 1);
  const std::vector<int> cells = cellsOf(step.eliminations);
  if (std::popcount(digits) == 1) {
    addCells(out, cells);
    out += " cannot be ";
    addNumber(out, firstDigit(digits));
    return;
  }
  // With mixed digits each cell gets its own clause: cell 0 losing 2 and 5 and cell 1 losing 2
  // reads "row 1, column 1 cannot be 2 and 5; row 1, column 2 cannot be 2". Semicolons part the
  // clauses because a cell's name has a comma in it.
  addList(
      out, static_cast<int>(cells.size()),
      [&](int i) {
        unsigned lost = 0;
        for (const Candidate& e : step.eliminations) {
          if (e.cell == cells[static_cast<size_t>(i)]) lost |= 1u << (e.digit - 1);
        }
        addCell(out, cells[static_cast<size_t>(i)]);
        out += " cannot be ";
        addDigits(out, lost);
      },
      "; ", "; ");
}

void addCandidate(std::string& out, const Candidate& c) {
  addCell(out, c.cell);
  out += " is ";
  addNumber(out, c.digit);
}

void addCells(std::string& out, std::vector<int> cells) {
  // `cells` is a copy, so the sort below leaves the caller's order alone. The empty case must
  // leave here, since cells[0] is read further down.
  if (cells.empty()) return;
  // A few cells at most: a plain insertion sort.
  for (size_t i = 1; i < cells.size(); ++i) {
    for (size_t j = i; j > 0 && cells[j - 1] > cells[j]; --j) std::swap(cells[j - 1], cells[j]);
  }
  const int n = static_cast<int>(cells.size());
  bool oneRow = true, oneColumn = true;
  for (int c : cells) {
    oneRow &= c / 9 == cells[0] / 9;
    oneColumn &= c % 9 == cells[0] % 9;
  }
  // A lone cell shares both its row and its column with itself, so n > 1 sends it to the plain
  // form at the end. Cells 46 and 45 are sorted first and read "row 6, columns 1 and 2".
  if (n > 1 && oneRow) {
    out += "row ";
    addNumber(out, cells[0] / 9 + 1);
    out += ", columns ";
    addList(out, n, [&](int i) { addNumber(out, cells[static_cast<size_t>(i)] % 9 + 1); });
  } else if (n > 1 && oneColumn) {
    out += "column ";
    addNumber(out, cells[0] % 9 + 1);
    out += ", rows ";
    addList(out, n, [&](int i) { addNumber(out, cells[static_cast<size_t>(i)] / 9 + 1); });
  } else {
    addList(
        out, n, [&](int i) { addCell(out, cells[static_cast<size_t>(i)]); }, "; ");
  }
}

std::vector<int> asInts(const std::vector<std::uint8_t>& cells) { return {cells.begin(), cells.end()}; }

}  // namespace

std::string cellName(int cell) {
  std::string out;
  addCell(out, cell);
  return out;
}

std::string cellsName(std::vector<int> cells) {
  std::string out;
  addCells(out, std::move(cells));
  return out;
}

std::string stepName(const Step& step) {
  // The name follows the number of cells: three make a triple, any other count a pair.
  if (step.technique == Technique::Pointing) return step.cells.size() == 3 ? "Pointing triple" : "Pointing pair";
  return std::string(techniqueName(step.technique));
}

namespace {

// Indexed by a count; the uses below cap theirs at 4 to stay inside the array.
const char* const kCount[] = {"", "one", "two", "three", "four"};

// The box a cell lies in, as a unit.
int boxOf(int cell) { return 18 + (cell / 27) * 3 + (cell % 9) / 3; }

}  // namespace

std::string nudgeStep(const Step& step) {
  std::string out = "Look at ";
  const std::size_t size = step.cells.size() < 5 ? step.cells.size() : 4;
  switch (step.technique) {
    case Technique::NakedSingle:
      // Names only the box, so the cell itself is still the player's to find. Cell 40 gives unit
      // 18 + 3 + 1 = 22, "box 5". at(0) throws if the step has no cells.
      addUnit(out, boxOf(step.cells.at(0)));
      out += ": one cell has only one number left that it can hold.";
      return out;
    case Technique::HiddenSingle:
      addUnit(out, step.house);
      out += ": one number has only one place left there.";
      return out;
    case Technique::Pointing:
      addUnit(out, step.house);
      out += ": one number can only go along one line of it.";
      return out;
    case Technique::BoxLineReduction:
      addUnit(out, step.house);
      out += ": one number can only go in one box along it.";
      return out;
    case Technique::NakedPair:
    case Technique::NakedTriple:
    case Technique::NakedQuad:
      addUnit(out, step.house);
      out += ": ";
      out += kCount[size];
      out += " cells there can only hold the same ";
      out += kCount[size];
      out += " numbers.";
      return out;
    case Technique::HiddenPair:
    case Technique::HiddenTriple:
    case Technique::HiddenQuad:
      addUnit(out, step.house);
      out += ": ";
      out += kCount[size];
      out += " numbers there fit only in the same ";
      out += kCount[size];
      out += " cells.";
      return out;
    case Technique::XWing:
    case Technique::Swordfish:
    case Technique::Jellyfish:
      addLines(out, step.baseLines, step.baseRows);
      out += ": one number fits in them only in the same ";
      // The cover lines run across the base lines, so base rows speak of columns. Two cover lines
      // give "only in the same two columns".
      out += kCount[std::popcount(unsigned{step.coverLines}) < 5 ? std::popcount(unsigned{step.coverLines}) : 4];
      out += step.baseRows ? " columns." : " rows.";
      return out;
    case Technique::XYWing:
    case Technique::XYZWing:
      out += "the cells with few candidates around ";
      addUnit(out, boxOf(step.cells.at(0)));
      out += ": three of them together rule a number out.";
      return out;
    case Technique::SimpleColouring:
      out += "a number that has only two places in many rows, columns and boxes: its places take turns.";
      return out;
    case Technique::XChain:
    case Technique::XYChain:
    case Technique::AlternatingChain:
      out += "a chain of cells that force one another, starting in ";
      // front() of an empty chain is undefined, so cell 0 stands in for it.
      addUnit(out, boxOf(step.chain.empty() ? 0 : step.chain.front().cell));
      out += ".";
      return out;
    case Technique::NeedsGuessing:
      break;
  }
  // Returned in place of `out`, so the "Look at " already begun is dropped.
  return "No step of logic is left: the next tap shows one cell's number.";
}

std::string describeStep(const Step& step) {
  std::string out;
  // Used by the techniques about a single digit; the pairs, triples and quads list all of
  // step.digits instead.
  const int d = firstDigit(step.digits);
  // Between the pattern and what it rules out.
  const char* so = ". So ";
  // A case whose text already ends in a lead-in such as "so " or "there: " empties `so`, and the
  // eliminations carry on the same sentence. The other cases keep ". So ", which starts a new one.
  // NeedsGuessing returns its name alone, without the ending added below.
  switch (step.technique) {
    case Technique::NakedSingle:
      out += "Only ";
      addNumber(out, d);
      out += " is left for ";
      addCell(out, step.cells.at(0));
      out += ": every other number is already in its row, column or box";
      break;
    case Technique::HiddenSingle:
      // With house 2, digit 5 and cell 20 this reads "In row 3, 5 fits only in row 3, column 3:
      // every other cell there is filled or sees a 5".
      out += "In ";
      addUnit(out, step.house);
      out += ", ";
      addNumber(out, d);
      out += " fits only in ";
      addCell(out, step.cells.at(0));
      out += ": every other cell there is filled or sees a ";
      addNumber(out, d);
      break;
    case Technique::Pointing:
    case Technique::BoxLineReduction:
      out += "In ";
      // `house` is the unit where the digit has no other place, `target` the other unit that takes
      // its digit from those same cells.
      addUnit(out, step.house);
      out += ", ";
      addNumber(out, d);
      out += " can only go in ";
      addCells(out, asInts(step.cells));
      out += ", so ";
      addUnit(out, step.target);
      out += " has its ";
      addNumber(out, d);
      out += " there: ";
      so = "";
      break;
    case Technique::NakedPair:
    case Technique::NakedTriple:
    case Technique::NakedQuad:
      addCells(out, asInts(step.cells));
      out += " can only hold ";
      addDigits(out, step.digits);
      out += ", so those numbers go there and nowhere else in ";
      addUnit(out, step.house);
      break;
    case Technique::HiddenPair:
    case Technique::HiddenTriple:
    case Technique::HiddenQuad:
      out += "In ";
      addUnit(out, step.house);
      out += ", ";
      addDigits(out, step.digits);
      out += " fit only in ";
      addCells(out, asInts(step.cells));
      out += ", so those cells hold nothing else";
      break;
    case Technique::XWing:
    case Technique::Swordfish:
    case Technique::Jellyfish:
      out += "In ";
      addLines(out, step.baseLines, step.baseRows);
      out += ", ";
      addNumber(out, d);
      out += " fits only in ";
      // The flag is negated because cover lines are columns when the base lines are rows.
      addLines(out, step.coverLines, !step.baseRows);
      out += ", so those get their ";
      addNumber(out, d);
      out += "s there: ";
      so = "";
      break;
    case Technique::XYWing:
    case Technique::XYZWing:
      // The pincers share a digit; whatever the pivot holds, one of them (or, in an XYZ-wing,
      // the pivot itself) holds it.
      out += "Whatever ";
      // The order of cells matters: the pivot comes first, then the two pincers.
      addCell(out, step.cells.at(0));
      out += " holds, ";
      if (step.technique == Technique::XYZWing) out += "it or ";
      addCell(out, step.cells.at(1));
      out += " or ";
      addCell(out, step.cells.at(2));
      out += " is ";
      addNumber(out, d);
      out += ", so ";
      so = "";
      break;
    case Technique::SimpleColouring:
      out += "The ";
      addNumber(out, d);
      out += "s of the ";
      addNumber(out, static_cast<int>(step.cells.size()));
      out += " marked cells pair up, one of each pair is ";
      addNumber(out, d);
      out += " and they take turns, so ";
      so = "";
      break;
    case Technique::XChain:
    case Technique::XYChain:
    case Technique::AlternatingChain:
      if (step.chain.empty()) break;
      out += "Either ";
      // Only the two ends of the chain are put into words, so the order of its entries decides
      // which candidates the sentence names.
      addCandidate(out, step.chain.front());
      out += " or ";
      addCandidate(out, step.chain.back());
      out += " (follow the marked chain), so ";
      so = "";
      break;
    case Technique::NeedsGuessing:
      return stepName(step);
  }
  // Without eliminations `so` is left out too, and the sentence closes right after the pattern.
  if (!step.eliminations.empty()) {
    out += so;
    addEliminations(out, step);
  }
  out += ". (";
  out += stepName(step);
  out += ")";
  return out;
}

}  // namespace sudoku::techniques
