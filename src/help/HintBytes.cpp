/*
 * Packs a board into bytes for the step finder and unpacks its reply. Fields are read through a
 * Reader whose ok flag stays false once spoilt, so stepFromBytes can read a run of them and test
 * once. The order of the reads is the format, as each one moves the position on. The caller's step
 * and text are written only after the last check.
 */
#include "help/HintBytes.h"

namespace help {
namespace {

using sudoku::techniques::Candidate;
using sudoku::techniques::Step;

// Reads a reply front to back; any read past its end or of a value out of range spoils it.
struct Reader {
  const std::vector<std::uint8_t>& bytes;
  std::size_t at = 0;
  bool ok = true;

  unsigned u8() {
    if (at >= bytes.size()) {
      ok = false;
      return 0;
    }
    return bytes[at++];
  }
  unsigned u16() {
    // Read in a statement of its own, since | does not fix which operand runs first; bytes 1, 2
    // give 0x0201.
    const unsigned low = u8();
    return low | (u8() << 8);
  }
  unsigned upTo(unsigned v, unsigned most) {
    // The bad value is still returned, so results count only once ok has been checked.
    if (v > most) ok = false;
    return v;
  }
  std::uint8_t cell() { return static_cast<std::uint8_t>(upTo(u8(), 80)); }
  std::uint8_t digit() {
    const unsigned d = u8();
    if (d < 1) ok = false;
    return static_cast<std::uint8_t>(upTo(d, 9));
  }
  std::int8_t unit() {
    const unsigned u = u8();
    if (u == 0xFFu) return -1;
    return static_cast<std::int8_t>(upTo(u, 26));
  }
  // A count that the bytes left can hold, `each` bytes an item.
  unsigned count(unsigned each) {
    const unsigned n = u16();
    // Tested before the caller resizes: with 5 bytes left, 3 items of 2 bytes need 6 and spoil the
    // reply.
    if (at + std::size_t{n} * each > bytes.size()) ok = false;
    return ok ? n : 0;
  }
  void candidates(std::vector<Candidate>& out) {
    const unsigned n = count(2);
    out.resize(n);
    for (Candidate& c : out) {
      c.cell = cell();
      c.digit = digit();
    }
  }
};

}  // namespace

std::array<std::uint8_t, sudoku::techniques::kBoardBytes> boardToBytes(
    const std::array<std::uint8_t, 81>& numbers, const std::array<std::uint16_t, 81>& candidates) {
  std::array<std::uint8_t, sudoku::techniques::kBoardBytes> out{};
  out[0] = sudoku::techniques::kStepBytesFormat;
  for (std::size_t i = 0; i < 81; ++i) {
    out[1 + i] = numbers[i];
    const unsigned c = numbers[i] ? 0u : candidates[i] & 0x1FFu;
    // Low byte first: candidates 1 and 9 make 0x101, stored as 1 and 1. Cell 80's pair ends at
    // out[243].
    out[82 + 2 * i] = static_cast<std::uint8_t>(c & 0xFFu);
    out[83 + 2 * i] = static_cast<std::uint8_t>(c >> 8);
  }
  return out;
}

bool stepFromBytes(const std::vector<std::uint8_t>& reply, std::optional<Step>& step, std::string& text) {
  Reader r{reply};
  if (r.u8() != sudoku::techniques::kStepBytesFormat || !r.ok) return false;
  const unsigned found = r.upTo(r.u8(), 1);
  if (!r.ok) return false;
  if (found == 0) {
    if (r.at != reply.size()) return false;
    step.reset();
    text.clear();
    return true;
  }
  Step s;
  s.technique = static_cast<sudoku::techniques::Technique>(
      r.upTo(r.u8(), static_cast<unsigned>(sudoku::techniques::kTechniqueCount - 1)));
  s.digits = static_cast<std::uint16_t>(r.upTo(r.u16(), 0x1FFu));
  s.house = r.unit();
  s.target = r.unit();
  s.baseLines = static_cast<std::uint16_t>(r.upTo(r.u16(), 0x1FFu));
  s.coverLines = static_cast<std::uint16_t>(r.upTo(r.u16(), 0x1FFu));
  s.baseRows = r.upTo(r.u8(), 1) == 1;
  s.cells.resize(r.count(1));
  for (std::uint8_t& c : s.cells) c = r.cell();
  r.candidates(s.chain);
  r.candidates(s.placements);
  r.candidates(s.eliminations);
  const unsigned length = r.count(1);
  // The text must end at the reply's last byte, so cut-off replies and trailing bytes are both
  // refused.
  if (!r.ok || r.at + length != reply.size()) return false;
  text.assign(reply.begin() + static_cast<std::ptrdiff_t>(r.at), reply.end());
  step = std::move(s);
  return true;
}

}  // namespace help
