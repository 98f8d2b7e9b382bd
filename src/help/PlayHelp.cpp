#include "help/PlayHelp.h"

#include <bit>
#include <cmath>
#include <utility>

#include "board/CellHooks.h"
#include "controls/NumberButton.h"
#include "controls/NumberFirst.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "game/events/GameEvents.h"
#include "help/HintBytes.h"
#include "save/PlayRecord.h"

namespace {

using sudoku::techniques::Step;
using sudoku::techniques::Technique;

constexpr const char* kNoText = " ";
// While the step finder is on its way (the web game fetches it the first time it is wanted).
constexpr const char* kPendingText = "Looking for a hint…";
// The finder could not be had (offline before it was ever fetched): the game plays on without it.
// Only guessing would get further: the nudge says so, the reason gives one cell's number.
constexpr const char* kGuessNudge = "No step of logic is left here: the next tap shows one cell's number.";
constexpr const char* kUnavailableText = "Hints are not available right now. Tap Hint to try again.";

void setText(engine::Text* text, const std::string& value) {
  if (text != nullptr && text->text() != value) text->setText(value);
}

// The hint's text shows only while there is one: on a small screen it may lie over the board.
void setHint(engine::Text* text, const std::string& value) {
  setText(text, value);
  if (text != nullptr) text->gameObject().setActive(value != kNoText);
}

engine::Object* markOf(GridSquare* cell) { return cell ? cell->gameObject().findChild("HintMark") : nullptr; }

std::string wrongText(int cell) {
  return "Row " + std::to_string(cell / 9 + 1) + ", column " + std::to_string(cell % 9 + 1) + " does not fit";
}

std::string missingNoteText(int cell, int digit) {
  return "Row " + std::to_string(cell / 9 + 1) + ", column " + std::to_string(cell % 9 + 1) + " can still be " +
         std::to_string(digit);
}

std::string cellName(int cell) {
  return "row " + std::to_string(cell / 9 + 1) + ", column " + std::to_string(cell % 9 + 1);
}

}  // namespace

engine::Ref<PlayHelp> PlayHelp::instance;

// ---- lifecycle ----

void PlayHelp::onCreate() { instance = this; }

void PlayHelp::onEnable() {
  CellHooks::BeforeCellsTakeNumber.subscribe(CellHooks::NumberKey::bind<&PlayHelp::onNumberKey>(this));
  CellHooks::BeforeCellsErase.subscribe(CellHooks::Eraser::bind<&PlayHelp::onEraser>(this));
  GameEvents::OnNotesActive.subscribe(GameEvents::NotesActive::bind<&PlayHelp::onNotesActive>(this));
  CellHooks::AfterCellsTakeNumber.subscribe(CellHooks::NumberKey::bind<&PlayHelp::afterNumberKey>(this));
  CellHooks::AfterCellsErase.subscribe(CellHooks::Eraser::bind<&PlayHelp::afterEraser>(this));
}

void PlayHelp::onDisable() {
  CellHooks::BeforeCellsTakeNumber.unsubscribe(CellHooks::NumberKey::bind<&PlayHelp::onNumberKey>(this));
  CellHooks::BeforeCellsErase.unsubscribe(CellHooks::Eraser::bind<&PlayHelp::onEraser>(this));
  GameEvents::OnNotesActive.unsubscribe(GameEvents::NotesActive::bind<&PlayHelp::onNotesActive>(this));
  CellHooks::AfterCellsTakeNumber.unsubscribe(CellHooks::NumberKey::bind<&PlayHelp::afterNumberKey>(this));
  CellHooks::AfterCellsErase.unsubscribe(CellHooks::Eraser::bind<&PlayHelp::afterEraser>(this));
}

void PlayHelp::onStart() {
  // The board has laid out its puzzle (or the saved game) by now.
  notes_mode_ = false;
  setHint(hintText.get(), kNoText);
  refreshNumbersLeft();
  settleHistory();  // nothing to take back yet
}

// ---- what the board looks like ----

const std::vector<engine::Ref<GridSquare>>& PlayHelp::cells() {
  if (cells_.size() != 81 && board) cells_ = help::cellsOf(*board);
  return cells_;
}

const help::BoardState& PlayHelp::now() {
  cells();
  if (!known_valid_) {
    known_ = help::readBoard(cells_);
    known_valid_ = true;
  } else {
    for (int i : changed_) {
      if (const GridSquare* cell = cells_[static_cast<size_t>(i)].get())
        known_[static_cast<size_t>(i)] = help::readCell(*cell);
    }
  }
  changed_.clear();
  return known_;
}

int PlayHelp::markMoveCells(bool withHouses) {
  int selected = -1;
  for (size_t i = 0; i < cells_.size() && selected < 0; ++i) {
    const GridSquare* cell = cells_[i].get();
    if (cell && cell->isSelected()) selected = static_cast<int>(i);
  }
  if (selected < 0) return selected;
  changed_.push_back(selected);
  if (!withHouses) return selected;
  for (int j = 0; j < static_cast<int>(cells_.size()); ++j) {
    if (j != selected && help::sameHouse(selected, j)) changed_.push_back(j);
  }
  return selected;
}

void PlayHelp::remember() {
  // Every new change comes through here: what Redo could bring back is gone with it.
  redo_.clear();
  keepForUndo();
}

void PlayHelp::keepForUndo() {
  const help::BoardState& state = now();
  if (!history_.empty() && history_.back() == state) return;
  history_.push_back(state);
  if (history_.size() > kHistoryDepth) history_.pop_front();
}

help::BoardState PlayHelp::undoTarget(const help::BoardState& now, help::BoardState kept) {
  for (size_t i = 0; i < 81; ++i) {
    if (now[i].locked) kept[i] = now[i];
  }
  // The numbers standing in each row, column and box, once: an open cell's candidates are the
  // numbers none of its three houses holds.
  std::array<unsigned, 9> rows{}, columns{}, boxes{};
  for (size_t i = 0; i < 81; ++i) {
    if (kept[i].number == 0) continue;
    const unsigned bit = 1u << (kept[i].number - 1);
    rows[i / 9] |= bit;
    columns[i % 9] |= bit;
    boxes[i / 27 * 3 + i % 9 / 3] |= bit;
  }
  for (size_t i = 0; i < 81; ++i) {
    const unsigned standing = rows[i / 9] | columns[i % 9] | boxes[i / 27 * 3 + i % 9 / 3];
    kept[i].notes = kept[i].number == 0 ? static_cast<std::uint16_t>(kept[i].notes & ~standing & 0x1FFu) : 0;
  }
  return kept;
}

void PlayHelp::settleHistory() {
  if (cells().size() == 81) {
    // A key that changed nothing (a locked cell, a note refused) left a picture equal to the board.
    const help::BoardState& current = now();
    while (!history_.empty() && undoTarget(current, history_.back()) == current) history_.pop_back();
  }
  engine::Selectable* button = undoButton.get();
  if (button != nullptr && button->interactable() != canUndo()) button->setInteractable(canUndo());
  engine::Selectable* redo = redoButton.get();
  if (redo != nullptr && redo->interactable() != canRedo()) redo->setInteractable(canRedo());
}

int PlayHelp::numbersLeft(int number) const {
  int left = 0;
  for (const auto& ref : cells_) {
    const GridSquare* cell = ref.get();
    if (cell && cell->getCorrectNumber() == number && cell->getNumber() != number) ++left;
  }
  return left;
}

void PlayHelp::refreshNumbersLeft() {
  int left[10] = {};
  for (const auto& ref : cells()) {
    const GridSquare* cell = ref.get();
    const int correct = cell ? cell->getCorrectNumber() : 0;
    if (correct >= 1 && correct <= 9 && cell->getNumber() != correct) ++left[correct];
  }
  for (int n = 1; n <= 9 && static_cast<size_t>(n) <= keys_left.size(); ++n) {
    // A space before the count keeps it a word of its own beside the key's number when the key's
    // texts are read as one (screen readers and their checkers do).
    std::string shown(1, ' ');
    shown += std::to_string(left[n]);
    setText(keys_left[static_cast<size_t>(n - 1)].get(), left[n] > 0 ? shown : std::string(kNoText));
  }
}

// ---- the bus: the player's own moves ----

void PlayHelp::onNumberKey(int) {
  // Heard before any cell acts: the board is still as it was.
  if (!applying_) clearHint();
  after_auto_notes_.reset();
  remember();
  // A note changes the selected cell alone; an entry also prunes its row, column and box.
  const int selected = markMoveCells(!notes_mode_);
  const bool open = selected >= 0 && !cells_[static_cast<size_t>(selected)]->getHasDefaultValue();
  entering_ = !notes_mode_ && open ? selected : -1;
}

void PlayHelp::onEraser() {
  if (!applying_) clearHint();
  after_auto_notes_.reset();
  remember();
  markMoveCells(false);
}

void PlayHelp::onNotesActive(bool active) { notes_mode_ = active; }

void PlayHelp::afterNumberKey(int) {
  // A note fills no cell.
  if (!notes_mode_) refreshNumbersLeft();
  // A correct entry locked its cell for good: what came before it stays as it was played.
  const GridSquare* entered = entering_ >= 0 ? cells_[static_cast<size_t>(entering_)].get() : nullptr;
  if (entered != nullptr && entered->getHasDefaultValue()) history_.clear();
  entering_ = -1;
  settleHistory();
}

void PlayHelp::afterEraser() { settleHistory(); }

// ---- hint ----

void PlayHelp::clearHint() {
  for (int i : marked_) {
    engine::Object* mark = markOf(cells_.at(static_cast<size_t>(i)).get());
    if (mark == nullptr) continue;
    mark->setActive(false);
    for (const char* part : {"HintCause", "HintTarget"}) {
      if (engine::Object* ring = mark->findChild(part)) ring->setActive(false);
    }
    if (engine::Object* notes = mark->findChild("HintNotes")) setText(notes->get<engine::Text>(), kNoText);
  }
  marked_.clear();
  if (hintLinks) {
    for (size_t k = 0; k < hintLinks->childCount(); ++k) hintLinks->child(k)->setActive(false);
  }
  if (hintLearn) hintLearn->setActive(false);
  shown_.reset();
  shown_step_.reset();
  waiting_ = false;
  setHint(hintText.get(), kNoText);
}

void PlayHelp::showHint(const std::string& text, const std::vector<int>& marked) {
  setHint(hintText.get(), text.empty() ? kNoText : text);
  // A screen reader hears it as it appears.
  if (!text.empty()) engine::Announce::say(text);
  for (int i : marked) markCell(i, true);
}

void PlayHelp::markCell(int i, bool target) {
  engine::Object* mark = markOf(cells_.at(static_cast<size_t>(i)).get());
  if (mark == nullptr) return;
  bool known = false;
  for (int m : marked_) known |= m == i;
  if (!known) marked_.push_back(i);
  mark->setActive(true);
  engine::Object* cause = mark->findChild("HintCause");
  engine::Object* changed = mark->findChild("HintTarget");
  // A cell both proving and changed shows as changed.
  const bool isTarget = target || (changed != nullptr && changed->activeSelf());
  if (cause != nullptr) cause->setActive(!isTarget);
  if (changed != nullptr) changed->setActive(isTarget);
}

void PlayHelp::drawCandidates(int i, unsigned digits) {
  engine::Object* mark = markOf(cells_.at(static_cast<size_t>(i)).get());
  engine::Object* notes = mark ? mark->findChild("HintNotes") : nullptr;
  if (notes == nullptr || digits == 0) return;
  // Three rows of three, where the cell's own notes would stand; a figure space keeps an empty
  // place as wide as a digit.
  static constexpr const char* kGap = "\u2007";
  std::string shown;
  for (int d = 1; d <= 9; ++d) {
    if (d > 1) shown += (d - 1) % 3 == 0 ? "\n" : kGap;
    if ((digits >> (d - 1)) & 1u) {
      shown += static_cast<char>('0' + d);
    } else {
      shown += kGap;
    }
  }
  setText(notes->get<engine::Text>(), shown);
}

void PlayHelp::drawLine(engine::Vec3 from, engine::Vec3 to, float thickness, size_t& used) {
  if (!hintLinks || used >= hintLinks->childCount()) return;
  engine::Object& link = *hintLinks->child(used++);
  const float w = std::abs(to.x - from.x), h = std::abs(to.y - from.y);
  link.setLocalPosition({(from.x + to.x) / 2, (from.y + to.y) / 2, 0});
  link.setRectSize(w > h ? w + thickness : thickness, w > h ? thickness : h + thickness);
  link.setActive(true);
}

void PlayHelp::drawLinks(const Step& step) {
  size_t used = 0;
  const auto centre = [&](int cell) { return cells_.at(static_cast<size_t>(cell))->gameObject().localPosition(); };
  // A strong link (one end is true) drawn thick, a weak one (at most one is) thin; a link across
  // a box's corner turns once, along the first cell's row.
  for (size_t k = 0; k + 1 < step.chain.size(); ++k) {
    const int a = step.chain[k].cell, b = step.chain[k + 1].cell;
    if (a == b) continue;
    const float thickness = k % 2 == 0 ? 14.0f : 5.0f;
    const engine::Vec3 from = centre(a), to = centre(b);
    if (a / 9 == b / 9 || a % 9 == b % 9) {
      drawLine(from, to, thickness, used);
    } else {
      const engine::Vec3 corner{to.x, from.y, 0};
      drawLine(from, corner, thickness, used);
      drawLine(corner, to, thickness, used);
    }
  }
  // A fish: its base lines thick, the lines it clears thin.
  if (step.baseLines != 0) {
    for (int line = 0; line < 9; ++line) {
      for (const bool base : {true, false}) {
        const unsigned bits = base ? step.baseLines : step.coverLines;
        if (!((bits >> line) & 1u)) continue;
        const bool row = base == step.baseRows;
        const int first = row ? line * 9 : line, last = row ? line * 9 + 8 : 72 + line;
        drawLine(centre(first), centre(last), base ? 12.0f : 5.0f, used);
      }
    }
  }
}

void PlayHelp::showReason() {
  ShownHint& shown = *shown_;
  const Step& step = *shown_step_;
  shown.stage = 1;
  setHint(hintText.get(), shown.reason.empty() ? kNoText : shown.reason);
  if (!shown.reason.empty()) engine::Announce::say(shown.reason);
  std::array<unsigned, 81> drawn{};
  std::vector<int> targets;
  for (const auto& p : step.placements) {
    targets.push_back(p.cell);
    drawn[p.cell] |= 1u << (p.digit - 1);
  }
  for (const auto& e : step.eliminations) {
    targets.push_back(e.cell);
    drawn[e.cell] |= 1u << (e.digit - 1);
  }
  // A cause shows the candidates its reason rests on: all of them for a cell that is the pattern
  // by what it can hold, else the step's numbers and the chain's.
  const bool wholeCell = step.technique == Technique::NakedSingle || step.technique == Technique::NakedPair ||
                         step.technique == Technique::NakedTriple || step.technique == Technique::NakedQuad ||
                         step.technique == Technique::XYWing || step.technique == Technique::XYZWing ||
                         step.technique == Technique::XYChain;
  for (std::uint8_t c : step.cells) {
    drawn[c] |= wholeCell ? 0x1FFu : step.digits;
    markCell(c, false);
  }
  for (const auto& k : step.chain) {
    drawn[k.cell] |= 1u << (k.digit - 1);
    markCell(k.cell, false);
  }
  for (int t : targets) markCell(t, true);
  for (int i : marked_) {
    const help::CellState& cell = shown.board[static_cast<size_t>(i)];
    if (cell.number == 0 && cell.notes == 0)
      drawCandidates(i, drawn[static_cast<size_t>(i)] & shown.candidates[static_cast<size_t>(i)]);
  }
  drawLinks(step);
  if (hintLearn) hintLearn->setActive(step.technique != Technique::NeedsGuessing);
}

void PlayHelp::Hint() {
  if (cells().size() != 81) return;
  const help::BoardState board_now = now();
  if (shown_ && shown_->board == board_now) {
    if (shown_step_ && shown_->stage == 0) {
      showReason();
    } else {
      applyHint();
    }
    return;
  }
  clearHint();

  // A wrong number first: no step of logic holds while it stands.
  for (int i = 0; i < 81; ++i) {
    if (cells_[static_cast<size_t>(i)]->hasError()) {
      showHint(wrongText(i), {i});
      shown_.emplace(ShownHint{});
      shown_->board = board_now;
      shown_->wrongCell = i;
      ++play_record::current().hints;  // a hint seen is a hint used
      return;
    }
  }

  // What the board shows of each empty cell: its notes where it has some, else every number not
  // standing in its row, column or box. Nothing else is known: a proof the board no longer shows
  // (notes erased since) is not relied on, so every hint can be checked against the board.
  std::array<std::uint8_t, 81> numbers{};
  std::array<std::uint16_t, 81> candidates{};
  int open = 0;
  for (size_t i = 0; i < 81; ++i) {
    numbers[i] = board_now[i].number;
    if (numbers[i] != 0) continue;
    ++open;
    const std::uint16_t allowed = help::candidatesOf(board_now, static_cast<int>(i));
    const std::uint16_t noted = static_cast<std::uint16_t>(board_now[i].notes & allowed);
    candidates[i] = board_now[i].notes != 0 ? noted : allowed;
  }
  if (open == 0) return;  // solved: nothing left to hint
  // Notes that leave out the cell's number are never trusted: they are pointed at first.
  for (int i = 0; i < 81; ++i) {
    if (numbers[static_cast<size_t>(i)] != 0 || board_now[static_cast<size_t>(i)].notes == 0) continue;
    const int digit = cells_[static_cast<size_t>(i)]->getCorrectNumber();
    if (digit < 1 || digit > 9 || (candidates[static_cast<size_t>(i)] >> (digit - 1)) & 1u) continue;
    showHint(missingNoteText(i, digit), {i});
    shown_.emplace(ShownHint{});
    shown_->board = board_now;
    shown_->noteCell = i;
    shown_->noteDigit = digit;
    ++play_record::current().hints;  // a hint seen is a hint used
    return;
  }
  std::optional<Step> step;
  std::string text;
  if (!askFinder(numbers, candidates, step, text)) return;
  if (!step) {
    // Only guessing would get further: show the cell with the fewest candidates, solved.
    int best = -1;
    for (int i = 0; i < 81; ++i) {
      if (numbers[static_cast<size_t>(i)] != 0) continue;
      if (best < 0 ||
          std::popcount(candidates[static_cast<size_t>(i)]) < std::popcount(candidates[static_cast<size_t>(best)]))
        best = i;
    }
    const int digit = cells_[static_cast<size_t>(best)]->getCorrectNumber();
    step.emplace();
    step->technique = Technique::NeedsGuessing;
    step->cells = {static_cast<std::uint8_t>(best)};
    step->placements = {{static_cast<std::uint8_t>(best), static_cast<std::uint8_t>(digit)}};
    text = std::string(kGuessNudge) + "\nNo step of logic is left: " + cellName(best) + " is " + std::to_string(digit) +
           ".";
  }

  // A hint is never wrong: a step that disagrees with the solution is not offered.
  for (const auto& p : step->placements) {
    if (cells_[p.cell]->getCorrectNumber() != p.digit) {
      engine::Log::error("Hint: " + text + " disagrees with the solution");
      return;
    }
  }
  for (const auto& e : step->eliminations) {
    if (cells_[e.cell]->getCorrectNumber() == e.digit) {
      engine::Log::error("Hint: " + text + " disagrees with the solution");
      return;
    }
  }

  // The words come as the nudge, a line break and the reason: the nudge shows first.
  const size_t split = text.find('\n');
  ShownHint shown;
  shown.board = board_now;
  shown.candidates = candidates;
  shown.reason = split == std::string::npos ? text : text.substr(split + 1);
  showHint(split == std::string::npos ? text : text.substr(0, split), {});
  shown_ = std::move(shown);
  ++play_record::current().hints;  // a hint seen is a hint used
  shown_step_ = std::move(step);
}

bool PlayHelp::askFinder(const std::array<std::uint8_t, 81>& numbers, const std::array<std::uint16_t, 81>& candidates,
                         std::optional<Step>& step, std::string& text) {
  const help::StepFinder finder = help::stepFinder();
  const auto board = help::boardToBytes(numbers, candidates);
  std::vector<std::uint8_t> reply;
  const help::FinderAnswer answer =
      finder ? finder(board.data(), board.size(), reply) : help::FinderAnswer::Unavailable;
  if (answer == help::FinderAnswer::Pending) {
    // Shown now; the hint itself follows by itself once the finder is there (stepFinderArrived).
    showHint(kPendingText, {});
    waiting_ = true;
    return false;
  }
  if (answer == help::FinderAnswer::Replied) {
    if (help::stepFromBytes(reply, step, text)) return true;
    engine::Log::error("Hint: the step finder's reply could not be read");
  }
  showHint(kUnavailableText, {});
  return false;
}

void PlayHelp::stepFinderArrived(bool available) {
  PlayHelp* help = instance.get();
  if (help == nullptr || !help->waiting_) return;
  help->waiting_ = false;
  if (available) {
    // As if Hint were tapped again: the board is as it was when the player asked, or the wait
    // would have ended with the move that changed it.
    help->Hint();
  } else {
    help->showHint(kUnavailableText, {});
  }
}

void PlayHelp::tap(engine::Object* object) {
  if (object != nullptr) engine::Engine::current().tapObject(*object);
}

void PlayHelp::applyHint() {
  // The hint's taps fill the cells it says, not with a number chosen for number-first entry.
  NumberFirst::letGo();
  const ShownHint shown = *shown_;
  const std::optional<Step> step = shown_step_;
  clearHint();
  struct Applying {
    bool& flag;
    ~Applying() { flag = false; }
  } applying{applying_};
  applying_ = true;

  if (shown.wrongCell >= 0) {
    // As the player would: select the cell, then the eraser.
    tap(&cells_[static_cast<size_t>(shown.wrongCell)]->gameObject());
    CellHooks::eraser();
    return;
  }
  if (shown.noteCell >= 0) {
    remember();
    cells_[static_cast<size_t>(shown.noteCell)]->setGridNotes({shown.noteDigit});
    known_valid_ = false;
    settleHistory();
    return;
  }
  if (!step) return;
  for (const auto& p : step->placements) {
    NumberButton* key = nullptr;
    if (numberButtons) {
      for (size_t i = 0; i < numberButtons->childCount(); ++i) {
        NumberButton* k = numberButtons->child(i)->get<NumberButton>();
        if (k != nullptr && k->value == p.digit) key = k;
      }
    }
    if (key == nullptr) return;
    // A number, not a note: out of notes mode for the entry and back into it after.
    const bool notes = notes_mode_;
    if (notes) tap(notesToggle.get());
    tap(&cells_[p.cell]->gameObject());
    tap(&key->gameObject());
    if (notes) tap(notesToggle.get());
    // The number stays the hint's: drawn as such, now and after any number of continues.
    GridSquare& placed = *cells_[p.cell];
    if (placed.getNumber() == p.digit && placed.getHasDefaultValue()) {
      play_record::current().placedByHint(p.cell);
      placed.showAsEntry(true);
    }
  }
  if (!step->eliminations.empty()) writeEliminations(*step);
}

void PlayHelp::writeEliminations(const Step& step) {
  remember();
  const help::BoardState before = now();
  std::array<std::uint16_t, 81> lost{};
  for (const auto& e : step.eliminations)
    lost[e.cell] = static_cast<std::uint16_t>(lost[e.cell] | (1u << (e.digit - 1)));
  for (size_t i = 0; i < 81; ++i) {
    if (lost[i] == 0 || before[i].number != 0) continue;
    GridSquare& cell = *cells_[i];
    if (before[i].notes != 0) {
      for (unsigned m = before[i].notes & lost[i]; m; m &= m - 1)
        cell.ClearNoteSingleNumberValue(std::countr_zero(m) + 1);
      continue;
    }
    std::vector<int> left;
    for (unsigned m = help::candidatesOf(before, static_cast<int>(i)) & ~lost[i]; m; m &= m - 1)
      left.push_back(std::countr_zero(m) + 1);
    cell.setGridNotes(left);
  }
  known_valid_ = false;
  settleHistory();
}

// ---- auto-notes ----

void PlayHelp::AutoNotes() {
  if (cells().size() != 81) return;
  const help::BoardState before = now();
  if (after_auto_notes_ && *after_auto_notes_ == before) {
    Undo();
    return;
  }
  clearHint();
  remember();
  for (int i = 0; i < 81; ++i) {
    const help::CellState& state = before[static_cast<size_t>(i)];
    if (state.number != 0) continue;
    GridSquare& cell = *cells_[static_cast<size_t>(i)];
    const unsigned candidates = help::candidatesOf(before, i);
    for (unsigned m = state.notes & ~candidates; m; m &= m - 1)
      cell.ClearNoteSingleNumberValue(std::countr_zero(m) + 1);
    std::vector<int> missing;
    for (unsigned m = candidates & ~state.notes; m; m &= m - 1) missing.push_back(std::countr_zero(m) + 1);
    // The cell's own note path: each note asks the board first, as a restored note does.
    if (!missing.empty()) cell.setGridNotes(missing);
  }
  known_valid_ = false;
  help::BoardState after = now();
  if (after != before) {
    after_auto_notes_ = std::move(after);
  } else {
    after_auto_notes_.reset();
  }
  settleHistory();
}

// ---- undo ----

void PlayHelp::Undo() {
  if (cells().size() != 81) return;
  clearHint();
  after_auto_notes_.reset();
  const help::BoardState current = now();
  while (!history_.empty()) {
    const help::BoardState target = undoTarget(current, std::move(history_.back()));
    history_.pop_back();
    if (target == current) continue;
    redo_.push_back(current);
    putBack(current, target);
    known_valid_ = false;
    break;
  }
  settleHistory();
}

void PlayHelp::Redo() {
  if (cells().size() != 81) return;
  clearHint();
  after_auto_notes_.reset();
  const help::BoardState current = now();
  while (!redo_.empty()) {
    // The cells locked since stay as they are, as they do for Undo.
    const help::BoardState target = undoTarget(current, std::move(redo_.back()));
    redo_.pop_back();
    if (target == current) continue;
    keepForUndo();
    putBack(current, target);
    known_valid_ = false;
    break;
  }
  settleHistory();
}

void PlayHelp::putBack(const help::BoardState& from, const help::BoardState& to) {
  for (size_t i = 0; i < 81; ++i) {
    if (from[i] == to[i]) continue;
    GridSquare& cell = *cells_[i];
    if (from[i].number != to[i].number) cell.restoreNumber(to[i].number);
    cell.restoreNotes(to[i].notes);
  }
}
