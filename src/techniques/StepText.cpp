#include "techniques/StepText.h"

#include <algorithm>
#include <bit>

namespace sudoku::techniques {
namespace {

std::string num(int v) { return std::to_string(v); }

// "1", "1 and 2", "1, 2 and 3".
std::string joined(const std::vector<std::string>& items, const std::string& last = " and ",
                   const std::string& between = ", ") {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += i + 1 == items.size() ? last : between;
    out += items[i];
  }
  return out;
}

std::vector<std::string> digitList(unsigned bits) {
  std::vector<std::string> out;
  for (unsigned m = bits & 0x1FFu; m; m &= m - 1) out.push_back(num(std::countr_zero(m) + 1));
  return out;
}

std::string digitsName(unsigned bits) { return joined(digitList(bits)); }
int firstDigit(unsigned bits) { return std::countr_zero(bits) + 1; }

std::string unitName(int u) {
  if (u < 9) return "row " + num(u + 1);
  if (u < 18) return "column " + num(u - 9 + 1);
  return "box " + num(u - 18 + 1);
}

// "rows 2 and 7" or "columns 3 and 8" from line bits.
std::string linesName(unsigned bits, bool rows) {
  std::vector<std::string> items;
  for (unsigned m = bits; m; m &= m - 1) items.push_back(num(std::countr_zero(m) + 1));
  return std::string(rows ? "row" : "column") + (items.size() > 1 ? "s " : " ") + joined(items);
}

std::vector<int> cellsOf(const std::vector<Candidate>& candidates) {
  std::vector<int> out;
  for (const Candidate& c : candidates) {
    if (std::find(out.begin(), out.end(), c.cell) == out.end()) out.push_back(c.cell);
  }
  return out;
}

std::vector<int> asInts(const std::vector<std::uint8_t>& cells) { return {cells.begin(), cells.end()}; }

// What the eliminations take away: "3 leaves row 6, columns 1 and 2" when they are all one
// digit, else each cell and what it loses.
std::string eliminationsText(const Step& step) {
  unsigned digits = 0;
  for (const Candidate& e : step.eliminations) digits |= 1u << (e.digit - 1);
  if (std::popcount(digits) == 1) return num(firstDigit(digits)) + " leaves " + cellsName(cellsOf(step.eliminations));
  std::vector<std::string> parts;
  for (int cell : cellsOf(step.eliminations)) {
    unsigned lost = 0;
    for (const Candidate& e : step.eliminations) {
      if (e.cell == cell) lost |= 1u << (e.digit - 1);
    }
    parts.push_back(cellName(cell) + " loses " + digitsName(lost));
  }
  return joined(parts, "; ", "; ");
}

std::string candidateName(const Candidate& c) { return cellName(c.cell) + " is " + num(c.digit); }

}  // namespace

std::string cellName(int cell) { return "row " + num(cell / 9 + 1) + ", column " + num(cell % 9 + 1); }

std::string cellsName(std::vector<int> cells) {
  if (cells.empty()) return "";
  if (cells.size() == 1) return cellName(cells[0]);
  std::sort(cells.begin(), cells.end());
  const bool oneRow = std::all_of(cells.begin(), cells.end(), [&](int c) { return c / 9 == cells[0] / 9; });
  const bool oneColumn = std::all_of(cells.begin(), cells.end(), [&](int c) { return c % 9 == cells[0] % 9; });
  std::vector<std::string> items;
  if (oneRow) {
    for (int c : cells) items.push_back(num(c % 9 + 1));
    return "row " + num(cells[0] / 9 + 1) + ", columns " + joined(items);
  }
  if (oneColumn) {
    std::sort(cells.begin(), cells.end(), [](int a, int b) { return a / 9 < b / 9; });
    for (int c : cells) items.push_back(num(c / 9 + 1));
    return "column " + num(cells[0] % 9 + 1) + ", rows " + joined(items);
  }
  for (int c : cells) items.push_back(cellName(c));
  return joined(items, " and ", "; ");
}

std::string stepName(const Step& step) {
  if (step.technique == Technique::Pointing) return step.cells.size() == 3 ? "Pointing triple" : "Pointing pair";
  return std::string(techniqueName(step.technique));
}

std::string describeStep(const Step& step) {
  const std::string name = stepName(step) + ": ";
  const int d = firstDigit(step.digits);
  switch (step.technique) {
    case Technique::NakedSingle:
      return name + cellName(step.cells.at(0)) + " can only be " + num(d);
    case Technique::HiddenSingle: {
      const std::string house = step.house < 9 ? "row" : step.house < 18 ? "column" : "box";
      return name + num(d) + " can only go in " + cellName(step.cells.at(0)) + " within its " + house;
    }
    case Technique::Pointing:
    case Technique::BoxLineReduction:
      return name + "the " + num(d) + "s of " + unitName(step.house) + " lie in " + unitName(step.target) + ", so " +
             eliminationsText(step);
    case Technique::NakedPair:
    case Technique::NakedTriple:
    case Technique::NakedQuad:
      return name + cellsName(asInts(step.cells)) + " hold only " + digitsName(step.digits) + " between them, so " +
             eliminationsText(step);
    case Technique::HiddenPair:
    case Technique::HiddenTriple:
    case Technique::HiddenQuad:
      return name + "within " + unitName(step.house) + ", " + digitsName(step.digits) + " can only go in " +
             cellsName(asInts(step.cells)) + ", so " + eliminationsText(step);
    case Technique::XWing:
    case Technique::Swordfish:
    case Technique::Jellyfish:
      return name + "in " + linesName(step.baseLines, step.baseRows) + " the " + num(d) + "s lie only in " +
             linesName(step.coverLines, !step.baseRows) + ", so " + eliminationsText(step);
    case Technique::XYWing:
    case Technique::XYZWing: {
      // The pincers share a digit; whatever the pivot holds, one of them (or, in an XYZ-wing,
      // the pivot itself) holds it.
      const std::string pivot = cellName(step.cells.at(0));
      const std::string pincers = cellName(step.cells.at(1)) + " or " + cellName(step.cells.at(2));
      const std::string who = step.technique == Technique::XYWing ? pincers : "it, " + pincers;
      return name + "whatever " + pivot + " holds, " + who + " is " + num(d) + ", so " + eliminationsText(step);
    }
    case Technique::SimpleColouring:
      return name + "the " + num(d) + "s that pair up in " + num(static_cast<int>(step.cells.size())) +
             " cells take turns, and one turn is all true, so " + eliminationsText(step);
    case Technique::XChain:
    case Technique::XYChain:
    case Technique::AlternatingChain: {
      if (step.chain.empty()) return name + eliminationsText(step);
      const int links = static_cast<int>(step.chain.size()) - 1;
      return name + "either " + candidateName(step.chain.front()) + " or " + candidateName(step.chain.back()) +
             " (a chain of " + num(links) + " links joins them), so " + eliminationsText(step);
    }
    case Technique::NeedsGuessing:
      break;
  }
  return name;
}

}  // namespace sudoku::techniques
