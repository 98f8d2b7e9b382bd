#include "board/GridSquare.h"

#include <stdexcept>
#include <string>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Throw.h"
#include "game/events/GameEvents.h"
#include "game/settings/GameSettings.h"

namespace {
// Doubles as the marker of an unused note slot. The comparisons are exact, so a label holding an
// empty string would count as in use.
const char* const kEmptySlot = " ";

engine::Text* textOf(const engine::Ref<engine::Object>& object) {
  engine::Object* o = object.get();
  return o ? o->get<engine::Text>() : nullptr;
}

engine::Text& label(const engine::Ref<engine::Text>& text, const char* what) {
  engine::Text* t = text.get();
  if (t == nullptr) engine::throwLogicError(std::string("GridSquare: ") + what + " has no text label");
  return *t;
}
}  // namespace

// ---- filled by the board ----

void GridSquare::setSquareIndex(int index) { square_index_ = index; }

void GridSquare::setNumber(int number) {
  number_ = number;
  displayText();
}

// The number has to be set before this, since the two are compared once, here: with number_ 5 and
// a solution of 7 the cell turns wrong, while with number_ 0 the solution is just stored.
void GridSquare::setCorrectNumber(int number) {
  correct_number_ = number;
  // An empty or matching cell keeps whatever wrong flag it had; only a standing mismatch is marked.
  if (number_ != 0 && number_ != number) {
    has_wrong_value_ = true;
    setSquareColor(error_color);
    showWrong(true);
  }
}

void GridSquare::setHasDefaultValue(bool has_default) { has_default_value_ = has_default; }

void GridSquare::UnselectOthers(int square_index) {
  if (square_index != square_index_) selected_ = false;
}

void GridSquare::setCorrectValues() {
  number_ = correct_number_;
  setNoteNumbersValue(0);
  displayText();
}

// ---- looks ----

void GridSquare::setSquareColor(engine::Color col) {
  // The tint alone decides the fill, so the graphic under it stays opaque white.
  if (engine::Image* image = graphic_.get()) image->setColor(engine::Color::white());
  engine::ColorBlock block = colors();
  block.normalColor = col;
  setColors(block);
}

void GridSquare::showWrong(bool wrong) {
  engine::Image* image = graphic_.get();
  if (wrong_picture.empty() || image == nullptr) return;
  // The comparison keeps a second wrong entry in a row from storing wrong_picture as the plain
  // one, after which the cell could not get its own picture back.
  if (wrong && image->picture() != wrong_picture) {
    plain_picture_ = image->picture();
    image->setPicture(wrong_picture);
  } else if (!wrong && image->picture() == wrong_picture) {
    image->setPicture(plain_picture_);
  }
}

void GridSquare::displayText() { numberLabel().setText(number_ > 0 ? std::to_string(number_) : kEmptySlot); }

void GridSquare::showAsEntry(bool placed_by_hint) {
  if (numberLabel().bold() != entries_bold) numberLabel().setBold(entries_bold);
  if (engine::Object* mark = hint_placed_.get(); mark != nullptr && mark->activeSelf() != placed_by_hint) {
    mark->setActive(placed_by_hint);
  }
}

bool GridSquare::placedByHint() const {
  const engine::Object* mark = hint_placed_.get();
  return mark != nullptr && mark->activeSelf();
}

engine::Text& GridSquare::numberLabel() const { return label(number_label_, "number_text"); }

// Note value 0 asks for slot −1, which becomes a huge unsigned index, so at() throws
// std::out_of_range instead of reading outside the vector.
engine::Text& GridSquare::noteLabel(int slot) const {
  return label(note_labels_.at(static_cast<size_t>(slot)), "a note slot");
}

engine::Text& GridSquare::numberTextLabel() const {
  engine::Text* text = number_text_label_.get();
  if (text == nullptr) engine::throwLogicError("GridSquare: no \"NumberText\" child with a text label");
  return *text;
}

// ---- notes ----

std::vector<std::string> GridSquare::getSquareNotes() const {
  std::vector<std::string> notes;
  notes.reserve(note_labels_.size());
  for (size_t i = 0; i < note_labels_.size(); ++i) notes.push_back(noteLabel(static_cast<int>(i)).text());
  return notes;
}

// With notes 1 and 4 showing, bits 0 and 3 are set and the result is 9. A slot reading "0" counts
// here, unlike in getNoteBits.
unsigned GridSquare::noteSlotsInUse() const {
  unsigned used = 0;
  for (size_t i = 0; i < note_labels_.size(); ++i) {
    if (noteLabel(static_cast<int>(i)).text() != kEmptySlot) used |= 1u << i;
  }
  return used;
}

bool GridSquare::notesInside() const {
  for (const auto& label : note_labels_) {
    const engine::Text* text = label.get();
    if (text == nullptr) return false;
    const engine::Object* o = &text->gameObject();
    while (o != nullptr && o != &gameObject()) o = o->parent();
    if (o == nullptr) return false;
  }
  return true;
}

// Forced, so notes mode may be off, but each note still passes the board's check: the cell's index
// and the board's numbers must be in place first.
void GridSquare::setGridNotes(const std::vector<int>& notes) {
  for (int value : notes) setNoteSingleNumberValue(value, true);
}

void GridSquare::ClearNoteSingleNumberValue(int value) { noteLabel(value - 1).setText(kEmptySlot); }

unsigned GridSquare::getNoteBits() const {
  unsigned bits = 0;
  for (size_t i = 0; i < note_labels_.size(); ++i) {
    const std::string& text = noteLabel(static_cast<int>(i)).text();
    if (text != kEmptySlot && text != "0") bits |= 1u << i;
  }
  return bits;
}

// Bits of 5 (binary 101) show notes 1 and 3 and blank the other slots. A label that already reads
// right is not written, which spares a needless change.
void GridSquare::restoreNotes(unsigned bits) {
  for (size_t i = 0; i < note_labels_.size(); ++i) {
    engine::Text& slot = noteLabel(static_cast<int>(i));
    const std::string text = (bits >> i) & 1u ? std::to_string(i + 1) : kEmptySlot;
    if (slot.text() != text) slot.setText(text);
  }
}

void GridSquare::restoreNumber(int number) {
  // A correct number only ever comes through an entry, which locks it.
  if (has_default_value_ || number == number_ || (number != 0 && number == correct_number_)) return;
  number_ = number;
  has_wrong_value_ = number != 0;
  // The cell's whole look follows the number, as an entry or the eraser would leave it.
  setSquareColor(number != 0 ? error_color : engine::Color::clearWhite());
  showWrong(number != 0);
  if (number != 0) numberLabel().setBold(entries_bold);
  displayText();
}

// With notes mode on, a key toggles its note; a forced call only adds, so restoring a note twice
// does not remove it.
void GridSquare::setNoteSingleNumberValue(int value, bool force_update) {
  if (!note_active_ && !force_update) return;
  engine::Text& slot = noteLabel(value - 1);
  // A note already shown is taken away by its key without asking the board.
  if (!force_update && slot.text() != kEmptySlot) {
    slot.setText(kEmptySlot);
    return;
  }
  // The board answers with the cells that stand in the way; the note is written only if there are
  // none.
  if (!GameEvents::OnCheckAutoCorrectMethod(square_index_, value).empty()) return;
  slot.setText(std::to_string(value));
}

void GridSquare::setNoteNumbersValue(int value) {
  const std::string text = value > 0 ? std::to_string(value) : kEmptySlot;
  for (size_t i = 0; i < note_labels_.size(); ++i) noteLabel(static_cast<int>(i)).setText(text);
}

void GridSquare::setClearEmptyNotes() {
  for (size_t i = 0; i < note_labels_.size(); ++i) {
    engine::Text& slot = noteLabel(static_cast<int>(i));
    if (slot.text() == "0") slot.setText(kEmptySlot);
  }
}

// ---- entries ----

void GridSquare::onSetNumber(int number) {
  if (!selected_) return;
  // Givens and correct entries are locked; an empty cell or a wrong one takes the entry.
  if (number_ != 0 && !has_wrong_value_) return;
  // The wrong number the cell already shows, tapped again (a double tap, a second look): the
  // player made no new mistake, so nothing happens at all, and no life goes with it.
  if (!note_active_ && has_wrong_value_ && number == number_) return;

  if (note_active_) {
    if (has_wrong_value_) return;
    setNoteSingleNumberValue(number, false);
    return;
  }

  // The board prunes this number's notes around the cell while the cell still holds its old one.
  GameEvents::OnRemoveUsedNoteMethod(square_index_, number);
  setNoteNumbersValue(0);
  number_ = number;
  numberLabel().setBold(entries_bold);
  engine::Log::info("Correct number: " + std::to_string(correct_number_) +
                    " Current number: " + std::to_string(number_));

  if (number_ == correct_number_) {
    has_default_value_ = true;
    has_wrong_value_ = false;
    setSquareColor(engine::Color::white());
    showWrong(false);
    numberTextLabel().setColor(engine::Color::green());
    GameEvents::OnCheckChunkMatchMethod(square_index_);
  } else {
    GameEvents::OnWrongNumberMethod();
    setSquareColor(error_color);
    showWrong(true);
    numberTextLabel().setColor(engine::Color::green());
    has_wrong_value_ = true;
  }
  displayText();
}

void GridSquare::onClearNumber() {
  if (!selected_ || has_default_value_) return;
  number_ = 0;
  has_wrong_value_ = false;
  setSquareColor(engine::Color::clearWhite());
  showWrong(false);
  setNoteNumbersValue(0);
  displayText();
}

void GridSquare::onNotesActive(bool active) { note_active_ = active; }

// ---- input ----

void GridSquare::onPointerClick() {
  // Selected before the event goes out: UnselectOthers only clears the flag on other cells and
  // would not select this one.
  selected_ = true;
  GameEvents::OnSquareSelectedMethod(square_index_);
}

void GridSquare::onSubmit() {}

// ---- lifecycle ----

void GridSquare::onCreate() {
  // The template's parts are settled by now; a missing one shows as a failure where it is used.
  graphic_ = targetGraphic();
  engine::Object* child = gameObject().findChild("NumberText");
  number_text_label_ = child ? child->get<engine::Text>() : nullptr;
  hint_placed_ = gameObject().findChild("HintPlaced");
  number_label_ = textOf(number_text);
  note_labels_.clear();
  for (const auto& note : note_numbers) note_labels_.emplace_back(textOf(note));
}

void GridSquare::onEnable() {
  GameEvents::OnUpdateSquareNumber.subscribe(GameEvents::UpdateSquareNumber::bind<&GridSquare::onSetNumber>(this));
  GameEvents::OnClearNumber.subscribe(GameEvents::ClearNumber::bind<&GridSquare::onClearNumber>(this));
  GameEvents::OnNotesActive.subscribe(GameEvents::NotesActive::bind<&GridSquare::onNotesActive>(this));
}

// Undoes onEnable binding for binding. A handler added there needs its counterpart here, or the
// bus would go on calling a disabled cell.
void GridSquare::onDisable() {
  GameEvents::OnUpdateSquareNumber.unsubscribe(GameEvents::UpdateSquareNumber::bind<&GridSquare::onSetNumber>(this));
  GameEvents::OnClearNumber.unsubscribe(GameEvents::ClearNumber::bind<&GridSquare::onClearNumber>(this));
  GameEvents::OnNotesActive.unsubscribe(GameEvents::NotesActive::bind<&GridSquare::onNotesActive>(this));
}

void GridSquare::onStart() {
  selected_ = false;
  note_active_ = false;
  displayText();
  if (!GameSettings::Instance) engine::throwLogicError("GridSquare: no GameSettings in the game");
  // A continued game keeps the notes the board has just put back; a new one starts clean.
  if (GameSettings::Instance->getContinuePreviousGame()) {
    setClearEmptyNotes();
  } else {
    setNoteNumbersValue(0);
  }
  engine::Log::info("Grid Square");
}
