// Grid: the board controller of the game scene.
//
// When the board starts it shows the level, makes the 81 cells as copies of a cell template
// (named "Cell0" … "Cell80" by square index), lays them out on a 9×9 lattice with wider gaps
// between the 3×3 boxes, and fills them with a puzzle drawn at random from the bank, or, in a
// continued game, from the saved game; a new game plays the puzzle put in next_puzzle when there
// is one (the day's puzzle, a typed-in or linked one), else what the level deals (PuzzleDeal.h). During play it answers
// the cells through the bus: a tap repaints the selection, an entry prunes notes and greens equal numbers, a note that
// clashes flashes the cells in the way, and a correct entry checks for a win and flashes every row, column or box it
// completes.
//
// What the scene sets (the defaults are what a board holds before that):
//   columns, rows           must both be 9
//   grid_square             the cell template (see GridSquare.h); keep it under an inactive parent
//                           so the template itself never plays
//   start_position          local position of cell 0 (top left); y points up
//   square_scale            uniform scale of every cell
//   every_square_offset     extra space added to the step between neighbouring cells
//   squares_gap             extra space between neighbouring 3×3 boxes
//   line_highlight_color    fill of the selected cell's row, column and box
//   difficultyText          the level label
//   numberButtons           the number-pad container (read when a saved game is restored)
// It needs a GameSettings, a LineIndicator and a SudokuData (earlier in the scene than the board,
// so the bank is filled first); the save also reads the Lives and the Clock.
//
// The game in progress is written to the saved-game file when the board is disabled (the screen
// is left). It is also written, as a checkpoint, each time the app goes to the background, and at
// the end of the frame of every move (any change to what the file keeps): a phone may kill the
// app, or a browser tab crash, without the screen ever being left, and then no move is lost. A
// frame in which nothing the file keeps changed writes nothing. A checkpoint writes exactly what
// leaving the screen then would write: the board's own numbers and solutions, so a game restored
// from a file that is not the bank's puzzle at its index is kept as it is played.
//
// A won game is over the moment the winning entry lands: its saved game is deleted then, and
// nothing writes it again (no checkpoint, no leave), so no way of leaving the win panel, a killed
// app included, brings it back.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "board/GridSquare.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "puzzles/OwnPuzzle.h"
#include "puzzles/SudokuData.h"
#include "save/PlayRecord.h"

class Grid : public engine::Component {
 public:
  int columns = 0;
  int rows = 0;
  float squares_gap = 0.1f;
  engine::Ref<engine::Object> grid_square;
  engine::Vec2 start_position{0, 0};
  float square_scale = 0.5f;
  float every_square_offset = 0.0f;
  engine::Color line_highlight_color = engine::Color::red();
  engine::Color default_values_color = engine::Color::red();
  engine::Ref<engine::Object> numberButtons;
  engine::Ref<engine::Text> difficultyText;

  // Handler of SquareSelected: the tapped cell becomes the only selected one and the board is
  // repainted around it.
  void onSquareSqlected(int square_index);
  // Fills every cell with its solution and then checks for the win; for a scene control to bind.
  void solveSudoku();
  // Which cells are the puzzle's givens: the numbers of the puzzle in play before any entry (0 for
  // an open cell), from its own puzzle or from the bank puzzle that the level and board index
  // name. Empty when neither names one: then every correct number counts as a given. (Share
  // hands on these as the puzzle's link.)
  std::vector<int> puzzleGivens() const;
  // The board's cells copied from the cell template, numbered, named and placed, with no puzzle
  // in them yet: the first thing the board's start does.
  void CreateGrid();

 protected:
  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void onApplicationPause(bool paused) override;
  void onUpdate() override;
  // A move not yet in the file wants the frame that writes it; nothing else does.
  double secondsToNextUpdate() const override;

 private:
  // Board start.
  void SpawnGridSquares();
  void SetSquaresPositions();
  void setGridNumbers(const std::string& level);
  void setGridSquaresData(const SudokuData::SudokuBoardData& data);
  void playOwnPuzzle(OwnPuzzle puzzle);

  // The saved game: restoring it at the start and writing it when the screen is left.
  void setGridFromFile();
  // The game in play as its play record names it (save/PlayRecord.h).
  std::string playName() const;
  // A continued game: the player's correct entries, locked like givens, keep the entries' look,
  // and a hint's placements the hint's.
  void showRestoredEntries();
  void setGridsNotes(const std::vector<std::pair<int, std::vector<int>>>& notes);
  void saveGameOnLeave();
  struct SavedBoard;
  SavedBoard gatherSavedBoard();
  void writeSavedBoard(const SavedBoard& saved);
  uint64_t savedStateKey() const;
  void checkpoint();
  void unsubscribeAll();

  // Selection and highlighting.
  void setSquaresColor(std::span<const int> data, engine::Color col);
  void HighlightSameNumbers(int number);
  engine::RoutineStep resetSquareColor(GridSquare& comp);

  // Move checks.
  void onRemoveUsedNote(int square_index, int note);
  void RemoveSingleNoteFromIndexes(std::span<const int> data, int note);
  std::vector<int> onCheckAutoCorrect(int square_index, int note);
  std::vector<int> numberExistIndexes(std::span<const int> data, int note);
  void onCheckChunkMatch(int square_index);
  void CheckEachChunkForMatch(std::span<const int> data);
  engine::RoutineStep AnimateMatchedSquares(std::span<const int> data);
  engine::RoutineStep ChangeSquareColor(GridSquare& comp);
  void checkBoardCompleted();
  bool onIsNumberFinished(int number);

  GridSquare& square(int index) const;

  engine::Vec2 offset{0, 0};
  std::vector<engine::Ref<GridSquare>> grid_squares_;
  int selected_grid_index_ = -1;
  // The puzzle on the board when it is none of the bank's (selected_grid_index_ is then -1).
  std::optional<OwnPuzzle> own_puzzle_;
  // The play record as last written (or read): it is written only when it has changed.
  play_record::Record record_written_;
  // What the last checkpoint wrote (0: none yet).
  uint64_t checkpointed_key_ = 0;
  // The cells' note slots as last read for the key, and the board's change count then: a frame
  // asks for the key twice, and an idle one (the clock ticking) changes nothing on the board.
  mutable std::vector<unsigned> note_slots_;
  mutable uint64_t note_slots_read_at_ = 0;
  mutable bool note_slots_kept_ = false;
  // The board was completed: the game is won and its file deleted for good.
  bool board_completed_ = false;
};
