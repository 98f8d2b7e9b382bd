/*
 * Puts a solving step into one English sentence: the technique's name, the pattern that proves it
 * and, after "so", the candidates it removes. describeStep picks the wording by technique and
 * calls small helpers that each append to the same string, so the order of the calls is the order
 * of the words. The helpers take cells, units and bit positions counted from 0 and add 1 as they
 * print. Which fields of the step must be filled depends on its technique.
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
  // With three items, the second is preceded by `between` and the third by `last`; a lone item
  // gets neither. The item callback writes to `out` itself.
  for (int i = 0; i < n; ++i) {
    if (i > 0) out += i + 1 == n ? last : between;
    item(i);
  }
}

void addDigits(std::string& out, unsigned bits) {
  int digits[9];
  int n = 0;
  // m &= m - 1 drops the lowest set bit, so the digits come out in rising order: 0x16 has bits 1,
  // 2 and 4 and gives 2, 3 and 5. The mask keeps the count within the array's nine places.
  for (unsigned m = bits & 0x1FFu; m; m &= m - 1) digits[n++] = std::countr_zero(m) + 1;
  addList(out, n, [&](int i) { addNumber(out, digits[i]); });
}

// The lowest digit of the set. An empty set gives 33, as countr_zero of a 32-bit zero is 32, so
// the result has a meaning only when some bit is set.
int firstDigit(unsigned bits) { return std::countr_zero(bits) + 1; }

// Unit 14 is "column 6" and unit 22 is "box 5": the remainder by 9 is the place within its kind.
void addUnit(std::string& out, int u) {
  out += u < 9 ? "row " : u < 18 ? "column " : "box ";
  addNumber(out, u % 9 + 1);
}

// Cell 28 is "row 4, column 2": 28 / 9 is 3 and 28 % 9 is 1.
void addCell(std::string& out, int cell) {
  out += "row ";
  addNumber(out, cell / 9 + 1);
  out += ", column ";
  addNumber(out, cell % 9 + 1);
}

// "rows 2 and 7" or "columns 3 and 8" from line bits.
void addLines(std::string& out, unsigned bits, bool rows) {
  // Bits 0 to 8 stand for the nine lines. Unlike addDigits this does not mask the rest away, so
  // callers must pass no higher bits.
  out += rows ? "row" : "column";
  out += std::popcount(bits) > 1 ? "s " : " ";
  int lines[9];
  int n = 0;
  for (unsigned m = bits; m; m &= m - 1) lines[n++] = std::countr_zero(m) + 1;
  addList(out, n, [&](int i) { addNumber(out, lines[i]); });
}

// The cells of some candidates, each once, in the order met.
std::vector<int> cellsOf(const std::vector<Candidate>& candidates) {
  std::vector<int> out;
  for (const Candidate& c : candidates) {
    bool known = false;
    for (int k : out) known |= k == c.cell;
    if (!known) out.push_back(c.cell);
  }
  return out;
}

// Declared ahead because addEliminations calls it before its definition.
void addCells(std::string& out, std::vector<int> cells);

// What the eliminations take away: "3 leaves row 6, columns 1 and 2" when they are all one
// digit, else each cell and what it loses.
void addEliminations(std::string& out, const Step& step) {
  // The union of all digits removed decides the wording: a single bit means one digit leaves
  // several cells, more bits mean the cells must be told one by one.
  unsigned digits = 0;
  for (const Candidate& e : step.eliminations) digits |= 1u << (e.digit - 1);
  const std::vector<int> cells = cellsOf(step.eliminations);
  if (std::popcount(digits) == 1) {
    addNumber(out, firstDigit(digits));
    out += " leaves ";
    addCells(out, cells);
    return;
  }
  addList(
      out, static_cast<int>(cells.size()),
      [&](int i) {
        // Gathers all the digits this cell loses into bits, so they are listed together and in
        // rising order, wherever they stand among the eliminations.
        unsigned lost = 0;
        for (const Candidate& e : step.eliminations) {
          if (e.cell == cells[static_cast<size_t>(i)]) lost |= 1u << (e.digit - 1);
        }
        addCell(out, cells[static_cast<size_t>(i)]);
        out += " loses ";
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
  // The code below compares every cell with cells[0], so an empty list has to leave here.
  if (cells.empty()) return;
  // A few cells at most: a plain insertion sort.
  for (size_t i = 1; i < cells.size(); ++i) {
    // Sorting makes the columns or rows read upwards. The list is a copy, so the step's own order,
    // which puts a wing's pivot first, is untouched.
    for (size_t j = i; j > 0 && cells[j - 1] > cells[j]; --j) std::swap(cells[j - 1], cells[j]);
  }
  const int n = static_cast<int>(cells.size());
  bool oneRow = true, oneColumn = true;
  for (int c : cells) {
    // Cells 45 and 46 both give 5 when divided by 9, so they read "row 6, columns 1 and 2". A
    // single cell passes both tests, which is why the branches below also ask for n > 1.
    oneRow &= c / 9 == cells[0] / 9;
    oneColumn &= c % 9 == cells[0] % 9;
  }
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
    // Only `between` is changed here; the last cell is still joined by " and ".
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
  // For this technique the cells are the places left for the digit in the box, and the search asks
  // for at least two in one line, so there are two or three.
  if (step.technique == Technique::Pointing) return step.cells.size() == 3 ? "Pointing triple" : "Pointing pair";
  return std::string(techniqueName(step.technique));
}

std::string describeStep(const Step& step) {
  std::string out = stepName(step);
  out += ": ";
  // Used only by the techniques about one digit. Subsets print the whole set and chains print the
  // candidates at their ends.
  const int d = firstDigit(step.digits);
  switch (step.technique) {
    case Technique::NakedSingle:
      addCell(out, step.cells.at(0));
      out += " can only be ";
      addNumber(out, d);
      // A single places a digit and removes nothing by itself, so it returns before the ", so"
      // ending.
      return out;
    case Technique::HiddenSingle:
      addNumber(out, d);
      out += " can only go in ";
      addCell(out, step.cells.at(0));
      out += step.house < 9 ? " within its row" : step.house < 18 ? " within its column" : " within its box";
      return out;
    case Technique::Pointing:
    case Technique::BoxLineReduction:
      // With digit 3, house 21 and target 5 the sentence runs "the 3s of box 4 lie in row 6".
      out += "the ";
      addNumber(out, d);
      out += "s of ";
      addUnit(out, step.house);
      out += " lie in ";
      addUnit(out, step.target);
      break;
    case Technique::NakedPair:
    case Technique::NakedTriple:
    case Technique::NakedQuad:
      addCells(out, asInts(step.cells));
      out += " hold only ";
      addDigits(out, step.digits);
      out += " between them";
      break;
    case Technique::HiddenPair:
    case Technique::HiddenTriple:
    case Technique::HiddenQuad:
      out += "within ";
      addUnit(out, step.house);
      out += ", ";
      addDigits(out, step.digits);
      out += " can only go in ";
      addCells(out, asInts(step.cells));
      break;
    case Technique::XWing:
    case Technique::Swordfish:
    case Technique::Jellyfish:
      out += "in ";
      addLines(out, step.baseLines, step.baseRows);
      out += " the ";
      addNumber(out, d);
      out += "s lie only in ";
      // Cover lines run across the base lines: when the base is rows, these are columns, hence the
      // negation.
      addLines(out, step.coverLines, !step.baseRows);
      break;
    case Technique::XYWing:
    case Technique::XYZWing:
      // The pincers share a digit; whatever the pivot holds, one of them (or, in an XYZ-wing,
      // the pivot itself) holds it.
      out += "whatever ";
      // With a pivot of 1 and 2 and pincers of 1, 3 and 2, 3, a pivot of 1 makes the first pincer
      // 3 and a pivot of 2 makes the second one 3.
      addCell(out, step.cells.at(0));
      out += step.technique == Technique::XYWing ? " holds, " : " holds, it, ";
      addCell(out, step.cells.at(1));
      out += " or ";
      addCell(out, step.cells.at(2));
      out += " is ";
      addNumber(out, d);
      break;
    case Technique::SimpleColouring:
      out += "the ";
      addNumber(out, d);
      out += "s that pair up in ";
      // Counts the cells of both colours together, as the step lists one colour after the other.
      addNumber(out, static_cast<int>(step.cells.size()));
      out += " cells take turns, and one turn is all true";
      break;
    case Technique::XChain:
    case Technique::XYChain:
    case Technique::AlternatingChain:
      if (step.chain.empty()) break;
      // If the first candidate is false the last is true, so at least one of the two holds.
      out += "either ";
      addCandidate(out, step.chain.front());
      out += " or ";
      addCandidate(out, step.chain.back());
      out += " (a chain of ";
      // Four candidates are joined by three links.
      addNumber(out, static_cast<int>(step.chain.size()) - 1);
      out += " links joins them)";
      break;
    case Technique::NeedsGuessing:
      return out;
  }
  // The shared ending of the patterns that break out of the switch.
  if (!step.eliminations.empty()) {
    out += ", so ";
    addEliminations(out, step);
  }
  return out;
}

}  // namespace sudoku::techniques
