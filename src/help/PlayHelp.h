// PlayHelp: the player's helpers on the game screen, behind the Hint, AutoNotes and Undo
// controls and the numbers-left labels of the number keys.
//
// Hint. A first tap points at a wrong number if one stands ("Row R, column C does not fit"), then
// at notes that leave out their cell's number ("Row R, column C can still be N"); a second tap
// mends it (the eraser, or the missing note). Otherwise the hint is the next step a person would
// take on the board as it stands, found from its numbers and what its notes show (a cell without
// notes may hold any number its row, column and box allow): nothing the board does not show is
// relied on, so every hint can be checked against the board. It comes in three taps, each
// optional: the nudge (where to look and for what, in `hintText`, no cell marked); the reason
// (its words, the cells that prove it ringed "HintCause" and those it changes "HintTarget" under
// their "HintMark", the candidates it rests on drawn faintly where the player keeps no notes, a
// chain's links and a fish's lines drawn with `hintLinks`, and `hintLearn` shown); the move, made
// the way the player would: a placement as a tap on the cell and on the number key, an
// elimination written as notes (the numbers ruled out leave the cells' notes; a cell without
// notes is given the candidates it has left); so every check, flash, finished key and save
// follows as usual. Any change of the board in between clears the hint and starts again.
// The step comes from the step finder the front end provides (help/StepFinder.h), as plain
// bytes; while the finder is on its way the hint text says so and the hint follows by itself,
// and when it cannot be had the text says that and the game plays on. AutoNotes, Undo and the
// numbers left need no finder.
//
// AutoNotes. Fills every empty cell's notes with its candidates (the numbers not standing in
// its row, column or box) through the cell's note path; a second tap right after it takes it
// back.
//
// Undo. Takes back the last change of notes (a note added or removed, notes pruned by an entry,
// all auto-notes, a hint's eliminations), the last erasure and a wrong number still standing,
// many levels deep for this screen. A correct entry (the player's or a hint's) locks its cell and
// is a wall: nothing before it comes back, and the lives never do. The Undo control is not
// interactable (dimmed) while there is nothing to take back.
//
// Redo. Takes back the last Undo, as many as were taken back in a row; any new change of the
// board (a number, a note, the eraser, auto-notes, a hint) clears what Redo could bring back.
// It puts back the board only: a wrong number it brings back costs no life, and none comes back.
// The Redo control is dimmed while there is nothing to bring back.
//
// Numbers left. Each key's label in `keys_left` (key 1 first) shows how many cells still need
// its number (" 3", a space first), blank once none does.
//
// What the scene sets: board (the object whose children are the cells), numberButtons (the pad,
// its keys in order 1 to 9), notesToggle (the notes toggle's object), hintText, keys_left,
// undoButton and redoButton (may be unset: then nothing is dimmed). The
// scene places it after the board, so that it starts once the board is filled.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "board/GridSquare.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Selectable.h"
#include "engine/Text.h"
#include "help/BoardState.h"
#include "help/StepFinder.h"
#include "techniques/Steps.h"

class PlayHelp : public engine::Component {
 public:
  engine::Ref<engine::Object> board;
  engine::Ref<engine::Object> numberButtons;
  engine::Ref<engine::Object> notesToggle;
  engine::Ref<engine::Text> hintText;
  std::vector<engine::Ref<engine::Text>> keys_left;
  engine::Ref<engine::Selectable> undoButton;
  engine::Ref<engine::Selectable> redoButton;
  // The holder of the hint's link bars ("HintLink"), over the board in its units (optional).
  engine::Ref<engine::Object> hintLinks;
  // Shown with a step's reason: opens the card of its technique (optional).
  engine::Ref<engine::Object> hintLearn;
  static constexpr int kLinkCount = 32;

  // The PlayHelp of the game screen now shown, or none.
  static engine::Ref<PlayHelp> instance;

  void Hint();
  void AutoNotes();
  void Undo();
  // Something since the last wall (a correct entry, or the screen's start) can be taken back.
  bool canUndo() const { return !history_.empty(); }
  void Redo();
  bool canRedo() const { return !redo_.empty(); }

  // The front end's word that the hints' step finder (help/StepFinder.h) it was waiting for is
  // there, or could not be had: a hint asked for meanwhile, with the board unchanged, is shown.
  static void stepFinderArrived(bool available);

  // How many cells still need `number` (1-9).
  int numbersLeft(int number) const;
  // The step the hint on show would apply, if it is a step of logic.
  const std::optional<sudoku::techniques::Step>& shownStep() const { return shown_step_; }

  // The undo history keeps at most this many changes.
  static constexpr std::size_t kHistoryDepth = 500;

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onStart() override;

 private:
  // Before the cells' turn (board/CellHooks.h): a number key or the eraser is about to change the
  // board, which is still as it was.
  void onNumberKey(int number);
  void onEraser();
  void onNotesActive(bool active);
  // After it: the board is as the key left it.
  void afterNumberKey(int number);
  void afterEraser();

  const std::vector<engine::Ref<GridSquare>>& cells();
  // The board as it stands. Read once, then kept: a move of the player changes only the selected
  // cell (and, for an entry, the notes of its row, column and box), which are read again before
  // the next look; the helpers' own changes have the whole board read again.
  const help::BoardState& now();
  // Marks the selected cell (and with an entry its row, column and box) to be read again; answers
  // the selected cell, or -1.
  int markMoveCells(bool withHouses);
  // Keeps the board as it stands for Undo, unless it is the picture kept last.
  void remember();
  // The same, keeping what Redo could bring back (Redo's own picture for Undo).
  void keepForUndo();
  // What taking back to `kept` would put on the board that stands now: locked cells stay as they
  // are, and a note that clashes with a number standing then stays away.
  static help::BoardState undoTarget(const help::BoardState& now, help::BoardState kept);
  // After a move or an undo: pictures that would change nothing are dropped, and the Undo
  // control shows whether anything is left to take back.
  void settleHistory();
  void clearHint();
  // Shows a hint's words and marks the cells it changes.
  void showHint(const std::string& text, const std::vector<int>& marked);
  // The second tap: the reason's words, its cells marked as proving or changed, the candidates
  // it rests on drawn faintly where the player keeps no notes, its links drawn.
  void showReason();
  void markCell(int cell, bool target);
  void drawCandidates(int cell, unsigned digits);
  void drawLinks(const sudoku::techniques::Step& step);
  void drawLine(engine::Vec3 from, engine::Vec3 to, float thickness, size_t& used);
  // Asks the step finder for the next step on these numbers and true candidates. False when there
  // is no answer yet or none to be had, which the hint text then says.
  bool askFinder(const std::array<std::uint8_t, 81>& numbers, const std::array<std::uint16_t, 81>& candidates,
                 std::optional<sudoku::techniques::Step>& step, std::string& text);
  void applyHint();
  // An elimination as the board shows it: the numbers ruled out leave the cells' notes, and a
  // cell without notes is given the candidates it has left.
  void writeEliminations(const sudoku::techniques::Step& step);
  void tap(engine::Object* object);
  void putBack(const help::BoardState& from, const help::BoardState& to);
  void refreshNumbersLeft();

  std::vector<engine::Ref<GridSquare>> cells_;
  std::deque<help::BoardState> history_;
  std::vector<help::BoardState> redo_;  // what the Undos in a row took back, the last on top
  help::BoardState known_{};
  bool known_valid_ = false;
  std::vector<int> changed_;  // cells the last move may have changed
  int entering_ = -1;         // the open cell a number key is entering into, until the cells have acted

  // The hint on show and the board it was found on.
  struct ShownHint {
    help::BoardState board;
    int stage = 0;                               // 0: the nudge is shown, 1: the reason
    int wrongCell = -1;                          // a wrong number pointed at, or -1 for a step
    int noteCell = -1;                           // a cell whose notes leave out its number, or -1
    int noteDigit = 0;                           // that number
    std::array<std::uint16_t, 81> candidates{};  // what the board showed each empty cell may hold
    std::string reason;
  };
  std::optional<ShownHint> shown_;
  std::optional<sudoku::techniques::Step> shown_step_;
  std::vector<int> marked_;

  // The board right after the last auto-notes, while nothing has changed since.
  std::optional<help::BoardState> after_auto_notes_;
  bool notes_mode_ = false;
  bool applying_ = false;  // a hint is being applied: its own taps do not clear it
  bool waiting_ = false;   // a hint was asked for while the step finder was on its way
};
