/*
 * Decodes a board message into pencil marks, looks for the next step and packs the answer into
 * bytes. answerBoard runs the whole path: boardFromBytes checks and decodes, nextStep searches,
 * hintWords makes the text and stepToBytes writes it. The reply's fields carry no names or
 * offsets, so they must be read in the order they are appended.
 */
#include "techniques/StepBytes.h"

#include "techniques/StepText.h"

namespace sudoku::techniques {
namespace {

// Keeps the low 16 bits: 0x0123 goes out as 0x23, then 0x01.
void put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFFu));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFFu));
}

void putCandidates(std::vector<std::uint8_t>& out, const std::vector<Candidate>& list) {
  put16(out, static_cast<unsigned>(list.size()));
  for (const Candidate& c : list) {
    out.push_back(c.cell);
    out.push_back(c.digit);
  }
}

}  // namespace

bool boardFromBytes(const std::uint8_t* bytes, std::size_t size, Pencilmarks& board) {
  // The size must match exactly, so every fixed offset read below lies inside the message.
  if (bytes == nullptr || size != kBoardBytes || bytes[0] != kStepBytesFormat) return false;
  Digits81 digits{};
  for (int i = 0; i < 81; ++i) {
    // The caller's board is assigned only after all 81 digits pass, so a refused message leaves it
    // untouched.
    if (bytes[1 + i] > 9) return false;
    digits[static_cast<std::size_t>(i)] = bytes[1 + i];
  }
  // The digits set the candidates a cell may have at most; the message narrows them to the true
  // ones (what earlier hints have proven). A digit that clashes marks the board broken, as ever.
  board = Pencilmarks::fromDigits(digits);
  for (int i = 0; i < 81; ++i) {
    // Cell 0 has its bits in bytes 82 and 83, cell 80 in 242 and 243. The AND can only take
    // candidates away, never add one.
    const unsigned given = bytes[82 + 2 * i] | (bytes[83 + 2 * i] << 8);
    if (!board.value[i]) board.cand[i] &= static_cast<std::uint16_t>(given);
  }
  return true;
}

std::vector<std::uint8_t> stepToBytes(const std::optional<Step>& step, std::string_view text) {
  std::vector<std::uint8_t> out{kStepBytesFormat, step ? std::uint8_t{1} : std::uint8_t{0}};
  if (!step) return out;
  const Step& s = *step;
  out.push_back(static_cast<std::uint8_t>(s.technique));
  put16(out, s.digits);
  // A signed value travels as its low byte: -1 goes out as 255.
  out.push_back(static_cast<std::uint8_t>(s.house));
  out.push_back(static_cast<std::uint8_t>(s.target));
  put16(out, s.baseLines);
  put16(out, s.coverLines);
  out.push_back(s.baseRows ? 1 : 0);
  put16(out, static_cast<unsigned>(s.cells.size()));
  out.insert(out.end(), s.cells.begin(), s.cells.end());
  putCandidates(out, s.chain);
  putCandidates(out, s.placements);
  putCandidates(out, s.eliminations);
  put16(out, static_cast<unsigned>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

std::string hintWords(const Step& step) {
  std::string words = nudgeStep(step);
  words += '\n';
  words += describeStep(step);
  return words;
}

std::vector<std::uint8_t> answerBoard(const std::uint8_t* bytes, std::size_t size) {
  Pencilmarks board{};
  if (!boardFromBytes(bytes, size, board)) return {};
  const std::optional<Step> step = nextStep(board);
  return stepToBytes(step, step ? hintWords(*step) : std::string());
}

}  // namespace sudoku::techniques
