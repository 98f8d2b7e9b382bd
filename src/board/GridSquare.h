// GridSquare: one of the 81 cells of the board. It shows its number or up to nine pencil-mark
// notes, knows its solution, and judges an entry the moment it is made.
//
// The number pad, the eraser and the notes toggle never address a cell: they raise events that
// every cell hears, and only the selected cell acts on them. The cell talks back to the board
// and the lives through the same bus.
//
// The cell template (set up with the scene):
//   - an Image on the cell's own object: the fill. The cell only ever changes the control's normal
//     colour and keeps the Image itself opaque white, so the tint alone decides the fill;
//   - a direct child named "NumberText" with a Text: the number label, also referenced by
//     `number_text`;
//   - nine child labels (named "Note1" … "Note9" in the scene) in slot order in `note_numbers`:
//     entry k shows note k+1; an empty slot reads " ".
// The cell looks these up once, when it is created; set them before that (in the template).
#pragma once

#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Selectable.h"
#include "engine/Text.h"

class GridSquare : public engine::Selectable {
 public:
  using CopiedFromTemplates = GridSquare;  // the board's cell template carries one
  // The number label (a child object with a Text).
  engine::Ref<engine::Object> number_text;
  // The nine note labels, note 1 first (child objects with a Text).
  std::vector<engine::Ref<engine::Object>> note_numbers;
  // The fill of a cell holding a wrong number.
  engine::Color error_color = engine::Color::red();
  // The background picture while the cell holds a wrong number, so that a wrong entry shows by
  // its shape as well as by its colour; empty leaves the picture alone. Back to the cell's own
  // picture when the number is corrected or erased.
  std::string wrong_picture;
  // The player's own numbers are drawn in a lighter weight than the givens, which keep the
  // template label's. A number a hint placed is drawn as an entry, and shows the cell's child
  // "HintPlaced" (a small mark) as well.
  bool entries_bold = false;

  void setSquareIndex(int index);
  int getSquareIndex() const { return square_index_; }
  void setNumber(int number);
  // Stores the solution; a cell already holding another number is marked wrong at once.
  void setCorrectNumber(int number);
  void setHasDefaultValue(bool has_default);
  bool getHasDefaultValue() const { return has_default_value_; }
  bool hasError() const { return has_wrong_value_; }
  bool isSelected() const { return selected_; }
  int getNumber() const { return number_; }
  int getCorrectNumber() const { return correct_number_; }
  bool isCorrectNumberSet() const { return number_ == correct_number_; }
  void UnselectOthers(int square_index);
  // Shows the solution and empties the notes; flags and fill stay as they are.
  void setCorrectValues();
  void setSquareColor(engine::Color col);
  void displayText();
  // The nine note slot texts, note 1 first.
  std::vector<std::string> getSquareNotes() const;
  // One bit per note slot that holds anything but " " (slot 1 is bit 0): what the saved game
  // keeps of the notes, without building their texts.
  unsigned noteSlotsInUse() const;
  // Every note label lies under this cell, so that a change to one counts on the cell and the
  // board (engine::Object::changesBelow).
  bool notesInside() const;
  // Puts saved notes back; a note whose number now stands in the row, column or box is dropped.
  void setGridNotes(const std::vector<int>& notes);
  void ClearNoteSingleNumberValue(int value);

  // For taking a move back (never part of an entry): the notes shown, bit v-1 for note v; and
  // putting notes and a number back as they stood, without asking the board or raising anything.
  // A number other than the solution shows as wrong again; 0 empties the cell. A locked cell
  // keeps its number.
  unsigned getNoteBits() const;
  void restoreNotes(unsigned bits);
  void restoreNumber(int number);

  // Bus handlers.
  void onSetNumber(int number);
  void onClearNumber();
  void onNotesActive(bool active);

  void onPointerClick() override;
  void onSubmit() override;

  // Draws the number as the player's (or a hint's) entry rather than as a given: a continued
  // game's correct entries are locked like givens but keep their look.
  void showAsEntry(bool placed_by_hint);
  bool placedByHint() const;

  // The label of the direct child "NumberText", whose colour the board and the cell set.
  engine::Text& numberTextLabel() const;

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onStart() override;

 private:
  void setNoteSingleNumberValue(int value, bool force_update);
  void setNoteNumbersValue(int value);
  void setClearEmptyNotes();
  void showWrong(bool wrong);

  engine::Text& noteLabel(int slot) const;
  engine::Text& numberLabel() const;

  int number_ = 0;
  int correct_number_ = 0;
  bool selected_ = false;
  int square_index_ = -1;
  bool has_default_value_ = false;
  bool has_wrong_value_ = false;
  bool note_active_ = false;

  // Found once when the cell is created: every tap and entry repaints all 81 cells, and a lookup
  // by name and type for each would cost more than the painting itself.
  engine::Ref<engine::Image> graphic_;
  std::string plain_picture_;  // the picture wrong_picture stands in for
  engine::Ref<engine::Text> number_text_label_;
  engine::Ref<engine::Object> hint_placed_;             // the child "HintPlaced", if the template has one
  engine::Ref<engine::Text> number_label_;              // number_text's label
  std::vector<engine::Ref<engine::Text>> note_labels_;  // note_numbers' labels, slot by slot
};
