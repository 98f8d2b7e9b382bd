// One entry from tap to result, over every state a selected cell can be in and every input.
//
// The board: the first easy solution with the centre cell's row, column and box (and its right
// neighbour's column) emptied, so that every note is free at both cells and no entry completes a
// group. The cell under test is the centre (40); its row neighbour 41 carries notes, which a
// number-mode entry prunes.
#include <string>
#include <vector>

#include "BoardFixture.h"

namespace board_test {
namespace {

enum class State { Empty, WithNotes, Wrong, Locked };
enum class Input { RightNumber, WrongNumber, Note, Erase };
enum class Fill { White, Error, Clear };
// The numbers of a case: the solution s, the wrong number entered w, and w0, the wrong number
// already standing in a Wrong cell (and the second note of a WithNotes cell).
enum class Shown { Blank, S, W, W0 };
enum Notes : unsigned { kNone = 0, kS = 1, kW = 2, kW0 = 4 };

struct Case {
  State state;
  Input input;
  Fill fill;
  Shown label;
  bool label_green;
  unsigned target_notes;
  unsigned neighbour_notes;
  int remove_used_note, check_chunk_match, wrong_number, check_auto_correct;
  bool has_error;
  bool locked_after;  // the eraser no longer clears it
};

constexpr int kTarget = 40;
constexpr int kNeighbour = 41;

// clang-format off
const Case kCases[] = {
  //  state              input                fill          label      green  target     neighbour  RUN CCM WN CAC error  locked
  {State::Empty,     Input::RightNumber, Fill::White, Shown::S,     true,  kNone,     kW,        1, 1, 0, 0, false, true},
  {State::Empty,     Input::WrongNumber, Fill::Error, Shown::W,     true,  kNone,     kS,        1, 0, 1, 0, true,  false},
  {State::Empty,     Input::Note,        Fill::White, Shown::Blank, false, kS,        kS | kW,   0, 0, 0, 1, false, false},
  {State::Empty,     Input::Erase,       Fill::Clear, Shown::Blank, false, kNone,     kS | kW,   0, 0, 0, 0, false, false},
  {State::WithNotes, Input::RightNumber, Fill::White, Shown::S,     true,  kNone,     kW,        1, 1, 0, 0, false, true},
  {State::WithNotes, Input::WrongNumber, Fill::Error, Shown::W,     true,  kNone,     kS,        1, 0, 1, 0, true,  false},
  {State::WithNotes, Input::Note,        Fill::White, Shown::Blank, false, kW0,       kS | kW,   0, 0, 0, 0, false, false},
  {State::WithNotes, Input::Erase,       Fill::Clear, Shown::Blank, false, kNone,     kS | kW,   0, 0, 0, 0, false, false},
  {State::Wrong,     Input::RightNumber, Fill::White, Shown::S,     true,  kNone,     kW,        1, 1, 0, 0, false, true},
  {State::Wrong,     Input::WrongNumber, Fill::Error, Shown::W,     true,  kNone,     kS,        1, 0, 1, 0, true,  false},
  {State::Wrong,     Input::Note,        Fill::White, Shown::W0,    false, kNone,     kS | kW,   0, 0, 0, 0, true,  false},
  {State::Wrong,     Input::Erase,       Fill::Clear, Shown::Blank, false, kNone,     kS | kW,   0, 0, 0, 0, false, false},
  {State::Locked,    Input::RightNumber, Fill::White, Shown::S,     false, kNone,     kW,        0, 0, 0, 0, false, true},
  {State::Locked,    Input::WrongNumber, Fill::White, Shown::S,     false, kNone,     kW,        0, 0, 0, 0, false, true},
  {State::Locked,    Input::Note,        Fill::White, Shown::S,     false, kNone,     kW,        0, 0, 0, 0, false, true},
  {State::Locked,    Input::Erase,       Fill::White, Shown::S,     false, kNone,     kW,        0, 0, 0, 0, false, true},
};
// clang-format on

const char* name(State s) {
  const char* names[] = {"Empty", "WithNotes", "Wrong", "Locked"};
  return names[static_cast<int>(s)];
}
const char* name(Input i) {
  const char* names[] = {"RightNumber", "WrongNumber", "Note", "Erase"};
  return names[static_cast<int>(i)];
}

class EntryChainTest : public BoardTest, public ::testing::WithParamInterface<Case> {};

TEST_P(EntryChainTest, TapThenInput) {
  const Case& c = GetParam();
  const Puzzle base = Puzzle::full();
  const int s = base.solved[kTarget];
  const int w = base.otherThanSolution(kTarget, 1);
  const int w0 = base.otherThanSolution(kTarget, 2);
  auto number = [&](Shown shown) {
    switch (shown) {
      case Shown::S:
        return std::to_string(s);
      case Shown::W:
        return std::to_string(w);
      case Shown::W0:
        return std::to_string(w0);
      default:
        return std::string(" ");
    }
  };
  auto slots = [&](unsigned which) {
    std::vector<std::string> out(9, " ");
    if (which & kS) out[s - 1] = std::to_string(s);
    if (which & kW) out[w - 1] = std::to_string(w);
    if (which & kW0) out[w0 - 1] = std::to_string(w0);
    return out;
  };

  Puzzle puzzle = base;
  LineIndicator lines;
  puzzle.blank(lines.getHorizontalLine(kTarget)).blank(lines.getVerticalLine(kTarget)).blank(lines.getSquare(kTarget));
  puzzle.blank(lines.getVerticalLine(kNeighbour));  // so that every note is free at the neighbour too
  if (c.state == State::Wrong) puzzle.put(kTarget, w0);
  if (c.state == State::Locked) puzzle.put(kTarget, s);
  startGame("Easy", puzzle);

  // The neighbour gets notes s and w (s is refused while the target holds it as a given).
  notesMode(true);
  tap(kNeighbour);
  key(s);
  key(w);
  if (c.state == State::WithNotes) {
    tap(kTarget);
    key(s);
    key(w0);
  }
  notesMode(c.input == Input::Note);
  advance(3);  // any refused-note flash is over
  resetCounts();
  takeLog();

  tap(kTarget);
  const bool number_entry = c.input == Input::RightNumber || c.input == Input::WrongNumber;
  const int entered = c.input == Input::WrongNumber ? w : s;
  switch (c.input) {
    case Input::RightNumber:
    case Input::WrongNumber:
    case Input::Note:
      key(entered);
      break;
    case Input::Erase:
      erase();
      break;
  }

  const Color expected_fill = c.fill == Fill::White   ? Color::white()
                              : c.fill == Fill::Error ? kErrorColor
                                                      : Color::clearWhite();
  EXPECT_EQ(fill(kTarget), expected_fill);
  EXPECT_EQ(cellObject(kTarget).get<engine::Image>()->color(), Color::white());
  EXPECT_EQ(numberLabel(kTarget).text(), number(c.label));
  EXPECT_EQ(notes(kTarget), slots(c.target_notes));
  EXPECT_EQ(notes(kNeighbour), slots(c.neighbour_notes));
  EXPECT_EQ(cell(kTarget).hasError(), c.has_error);

  // Labels: after an entry every cell holding the entered number is green, the entering cell
  // too; otherwise the tap has left them all white.
  const bool acted = number_entry && c.label_green;
  for (int i = 0; i < 81; ++i) {
    const bool green = acted && (i == kTarget || cell(i).getNumber() == entered);
    ASSERT_EQ(numberLabel(i).color(), green ? Color::green() : Color::white()) << "label of cell " << i;
  }

  Counts expected;
  expected.square_selected = 1;
  expected.remove_used_note = c.remove_used_note;
  expected.check_chunk_match = c.check_chunk_match;
  expected.wrong_number = c.wrong_number;
  expected.check_auto_correct = c.check_auto_correct;
  EXPECT_EQ(counts, expected) << "RUN " << counts.remove_used_note << " CCM " << counts.check_chunk_match << " WN "
                              << counts.wrong_number << " CAC " << counts.check_auto_correct;

  std::vector<std::string> log = {"correct number: " + std::to_string(s)};
  if (acted) log.push_back("Correct number: " + std::to_string(s) + " Current number: " + std::to_string(entered));
  EXPECT_EQ(takeLog(), log);

  erase();
  EXPECT_EQ(numberLabel(kTarget).text() != " ", c.locked_after);
}

// The test's name already says which case it is; keep the runner's listing readable.
void PrintTo(const Case& c, std::ostream* os) { *os << name(c.state) << " + " << name(c.input); }

INSTANTIATE_TEST_SUITE_P(CellStates, EntryChainTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(name(info.param.state)) + "_" + name(info.param.input);
                         });

}  // namespace
}  // namespace board_test
