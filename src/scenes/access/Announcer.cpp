/*
 * Turns game events into spoken announcements by comparing the selected cell before and after a
 * number key. The hook before the key stores the cell in before_ and clears wrong_number_; events
 * raised during the turn set flags, and the hook after it picks at most one thing to say: a wrong
 * number, a refused note or completed groups. The win is said from its own event and silences the
 * groups from then on. The cells are looked up afresh among the board's children each time, so no
 * cell pointer is kept between keys.
 */
#include "scenes/access/Announcer.h"

#include "board/CellHooks.h"
#include "board/GridSquare.h"
#include "board/LineIndicator.h"
#include "engine/Engine.h"
#include "engine/Text.h"
#include "game/events/GameEvents.h"
#include "rules/Clock.h"
#include "rules/Lives.h"

namespace a11y {

namespace {

// One part stands alone, two give "row and box", three give "row 3, column 5 and box 2"; no parts
// give an empty string.
std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += (i + 1 == parts.size()) ? " and " : ", ";
    out += parts[i];
  }
  return out;
}

}  // namespace

std::string Announcer::groupsText(const std::vector<std::string>& groups) {
  std::string text = joined(groups);
  // Shifts the first letter to upper case by arithmetic, which holds only for a to z; the group
  // words built here all start that way.
  if (!text.empty()) text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text + " complete.";
}

// Each handler bound here has to be unbound in onDisable() with the same method and object. notes_
// follows only the changes heard while enabled and starts as off.
void Announcer::onEnable() {
  GameEvents::OnWrongNumber.subscribe(GameEvents::WrongNumber::bind<&Announcer::onWrongNumber>(this));
  CellHooks::BeforeCellsTakeNumber.subscribe(CellHooks::NumberKey::bind<&Announcer::beforeNumberKey>(this));
  GameEvents::OnNotesActive.subscribe(GameEvents::NotesActive::bind<&Announcer::onNotesActive>(this));
  GameEvents::OnBoardCompleted.subscribe(GameEvents::BoardCompleted::bind<&Announcer::onBoardCompleted>(this));
  CellHooks::AfterCellsTakeNumber.subscribe(CellHooks::NumberKey::bind<&Announcer::afterNumberKey>(this));
}

void Announcer::onDisable() {
  GameEvents::OnWrongNumber.unsubscribe(GameEvents::WrongNumber::bind<&Announcer::onWrongNumber>(this));
  CellHooks::BeforeCellsTakeNumber.unsubscribe(CellHooks::NumberKey::bind<&Announcer::beforeNumberKey>(this));
  GameEvents::OnNotesActive.unsubscribe(GameEvents::NotesActive::bind<&Announcer::onNotesActive>(this));
  GameEvents::OnBoardCompleted.unsubscribe(GameEvents::BoardCompleted::bind<&Announcer::onBoardCompleted>(this));
  CellHooks::AfterCellsTakeNumber.unsubscribe(CellHooks::NumberKey::bind<&Announcer::afterNumberKey>(this));
}

void Announcer::onWrongNumber() { wrong_number_ = true; }

void Announcer::sayWrongNumber() {
  // Said once the cells' turn is over: the lives have counted this one by then.
  const Lives* lives = Lives::instance.get();
  if (lives == nullptr) {
    engine::Announce::say("Wrong number.");
    return;
  }
  const int left = lives->lives_;
  if (left <= 0) {
    engine::Announce::say("Wrong number. No lives left: game over.");
  } else {
    engine::Announce::say("Wrong number. " + std::to_string(left) + (left == 1 ? " life left." : " lives left."));
  }
}

void Announcer::onNotesActive(bool active) { notes_ = active; }

// The snapshot is reset first, so with no cell selected its index stays -1 and the key's second
// half finds no match. Slots count from 0: key 5 reads slot 4, and an empty slot reads as one
// space.
void Announcer::beforeNumberKey(int number) {
  before_ = {};
  wrong_number_ = false;
  const GridSquare* square = selectedCell();
  if (square == nullptr) return;
  before_.index = square->getSquareIndex();
  before_.number = square->getNumber();
  before_.wrong = square->hasError();
  if (number >= 1 && number <= 9) before_.note = square->getSquareNotes().at(number - 1);
}

// Takes the snapshot and clears it, so it serves one key only. A wrong number comes first and ends
// the turn; otherwise the same cell must still be selected for anything to be said.
void Announcer::afterNumberKey(int number) {
  const Before was = before_;
  before_ = {};
  if (wrong_number_) {
    wrong_number_ = false;
    sayWrongNumber();
    return;
  }
  const GridSquare* square = selectedCell();
  if (square == nullptr || square->getSquareIndex() != was.index || number < 1 || number > 9) return;
  // Without this, pressing 5 on a cell that already holds a correct 5 would announce its completed
  // row again.
  const bool open = was.number == 0 || was.wrong;  // the cell took the key
  if (!open) return;
  if (notes_) {
    // An empty cell whose empty slot stayed empty: the board refused the note.
    if (was.number != 0 || was.wrong || was.note != " " || square->getSquareNotes().at(number - 1) != " ") return;
    // These groups are the reason given, as in "Note 4 not added: 4 is already in this row and
    // box."; with no such group there is no reason to give, and nothing is said.
    const auto groups = groupsHolding(was.index, number);
    if (groups.empty()) return;
    const std::string n = std::to_string(number);
    engine::Announce::say("Note " + n + " not added: " + n + " is already in this " + joined(groups) + ".");
    return;
  }
  if (square->getNumber() == number && !square->hasError()) sayCompletedGroups(was.index);
}

void Announcer::sayCompletedGroups(int square_index) {
  // The board has raised the win by now; the win is said instead of the groups.
  if (won_) return;
  const LineIndicator* lines = LineIndicator::instance.get();
  if (lines == nullptr) return;
  const Cells all = cells();
  // A missing, empty or wrong cell leaves the group incomplete. The indices are not checked, so
  // the line tables must stay within 0 to 80.
  auto complete = [&](const std::vector<int>& group) {
    for (int index : group) {
      const GridSquare* c = all[index];
      if (c == nullptr || c->getNumber() == 0 || c->hasError()) return false;
    }
    return true;
  };
  // Rows, columns and boxes are spoken from 1. Square 65 has row 7 and column 2 here, giving "row
  // 8", "column 3" and, from 6 + 0 + 1, "box 7".
  const int row = square_index / 9, column = square_index % 9;
  std::vector<std::string> done;
  if (complete(lines->getHorizontalLine(square_index))) done.push_back("row " + std::to_string(row + 1));
  if (complete(lines->getVerticalLine(square_index))) done.push_back("column " + std::to_string(column + 1));
  if (complete(lines->getSquare(square_index))) done.push_back("box " + std::to_string(row / 3 * 3 + column / 3 + 1));
  if (!done.empty()) engine::Announce::say(groupsText(done));
}

// won_ is not set back in this class, so a repeated event stays silent.
void Announcer::onBoardCompleted() {
  if (won_) return;
  won_ = true;
  std::string time;
  if (const Clock* clock = Clock::instance.get()) {
    if (clock->getCurrentTimeText().get() != nullptr) time = " Time " + clock->timeShown() + ".";
  }
  engine::Announce::say("Solved!" + time);
}

// Squares without a cell stay null, so callers check each entry; if two children share an index,
// the later one stands.
Announcer::Cells Announcer::cells() const {
  Cells out{};
  if (const engine::Object* b = board.get()) {
    for (size_t i = 0; i < b->childCount(); ++i) {
      GridSquare* c = b->child(i)->get<GridSquare>();
      if (c != nullptr && c->getSquareIndex() >= 0 && c->getSquareIndex() < 81) out[c->getSquareIndex()] = c;
    }
  }
  return out;
}

GridSquare* Announcer::selectedCell() const {
  const engine::Object* b = board.get();
  if (b == nullptr) return nullptr;
  for (size_t i = 0; i < b->childCount(); ++i) {
    GridSquare* c = b->child(i)->get<GridSquare>();
    if (c != nullptr && c->isSelected()) return c;
  }
  return nullptr;
}

// The cell itself is skipped, and a wrong number elsewhere counts as well as a right one. The
// result is in the order row, column, box, ready for joined().
std::vector<std::string> Announcer::groupsHolding(int square_index, int number) const {
  std::vector<std::string> out;
  const LineIndicator* lines = LineIndicator::instance.get();
  if (lines == nullptr) return out;
  const Cells all = cells();
  auto holds = [&](const std::vector<int>& group) {
    for (int index : group) {
      const GridSquare* c = all[index];
      if (index != square_index && c != nullptr && c->getNumber() == number) return true;
    }
    return false;
  };
  if (holds(lines->getHorizontalLine(square_index))) out.push_back("row");
  if (holds(lines->getVerticalLine(square_index))) out.push_back("column");
  if (holds(lines->getSquare(square_index))) out.push_back("box");
  return out;
}

}  // namespace a11y
