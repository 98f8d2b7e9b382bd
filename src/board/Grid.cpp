#include "board/Grid.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "board/LineIndicator.h"
#include "board/PuzzleDeal.h"
#include "controls/NumberButton.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Throw.h"
#include "engine/text/NumberText.h"
#include "game/events/GameEvents.h"
#include "game/settings/GameSettings.h"
#include "puzzles/GameLevels.h"
#include "rules/Lives.h"
#include "save/Config.h"
#include "save/PlayRecord.h"
#include "save/PlayerSettings.h"

namespace {

GameSettings& settings() {
  if (!GameSettings::Instance) engine::throwLogicError("Grid: no GameSettings in the game");
  return *GameSettings::Instance;
}

LineIndicator& geometry() {
  if (!LineIndicator::instance) engine::throwLogicError("Grid: no LineIndicator in the scene");
  return *LineIndicator::instance;
}

}  // namespace

GridSquare& Grid::square(int index) const {
  GridSquare* cell = grid_squares_.at(static_cast<size_t>(index)).get();
  if (cell == nullptr) engine::throwLogicError("Grid: cell " + std::to_string(index) + " is gone");
  return *cell;
}

// ---- enable and disable ----

void Grid::onEnable() {
  GameEvents::OnSquareSelected.subscribe(GameEvents::SquareSelected::bind<&Grid::onSquareSqlected>(this));
  GameEvents::OnCheckAutoCorrect.subscribe(GameEvents::CheckAutoCorrect::bind<&Grid::onCheckAutoCorrect>(this));
  GameEvents::OnRemoveUsedNote.subscribe(GameEvents::RemoveUsedNote::bind<&Grid::onRemoveUsedNote>(this));
  GameEvents::OnCheckChunkMatch.subscribe(GameEvents::CheckChunkMatch::bind<&Grid::onCheckChunkMatch>(this));
  GameEvents::OnIsNumberFinished.subscribe(GameEvents::IsNumberFinished::bind<&Grid::onIsNumberFinished>(this));
}

void Grid::onDisable() {
  // Whatever becomes of the save, even a failure inside it, the board leaves the bus and the
  // flags are cleared: the next board must never share the bus with this one's handlers, and
  // the next game scene starts a new game unless the continue control asks again.
  struct LeaveBus {
    Grid& grid;
    ~LeaveBus() {
      grid.unsubscribeAll();
      if (GameSettings::Instance) GameSettings::Instance->setExitAfterWon(false);
    }
  } leave_bus{*this};
  // The game is written while the cells, the lives and the clock can still be read.
  saveGameOnLeave();
}

void Grid::unsubscribeAll() {
  GameEvents::OnSquareSelected.unsubscribe(GameEvents::SquareSelected::bind<&Grid::onSquareSqlected>(this));
  GameEvents::OnCheckAutoCorrect.unsubscribe(GameEvents::CheckAutoCorrect::bind<&Grid::onCheckAutoCorrect>(this));
  GameEvents::OnRemoveUsedNote.unsubscribe(GameEvents::RemoveUsedNote::bind<&Grid::onRemoveUsedNote>(this));
  GameEvents::OnCheckChunkMatch.unsubscribe(GameEvents::CheckChunkMatch::bind<&Grid::onCheckChunkMatch>(this));
  GameEvents::OnIsNumberFinished.unsubscribe(GameEvents::IsNumberFinished::bind<&Grid::onIsNumberFinished>(this));
}

// ---- the saved game, written when the screen is left or the app goes to the background ----

// The board as the saved-game file holds it: each cell's number and the solution it plays (for a
// bank game the bank's solution, so its file stays byte for byte what it always was; for a file
// that does not match the bank's puzzle at its index, the solution the player has been playing,
// so the game never turns unwinnable on the next continue). Without a puzzle of the bank (no level
// was set, or the index lies outside the level's list) or without the cells, there is nothing
// worth saving, and `why_not` says so.
struct Grid::SavedBoard {
  std::optional<SudokuData::SudokuBoardData> board;
  std::string why_not;
  Config::GridNotes notes;
};

Grid::SavedBoard Grid::gatherSavedBoard() {
  SavedBoard saved;
  const std::string level = settings().getGameMode();
  if (own_puzzle_) {
    // A puzzle of its own: no bank puzzle to name, its givens go with the file.
  } else if (!SudokuData::Instance) {
    saved.why_not = "no puzzle bank in the scene";
  } else if (!SudokuData::Instance->sudoku_game.contains(level)) {
    saved.why_not = "the level \"" + level + "\" is no level of the puzzle bank";
  } else {
    const auto& puzzles = SudokuData::Instance->sudoku_game.at(level);
    if (selected_grid_index_ < 0 || static_cast<size_t>(selected_grid_index_) >= puzzles.size()) {
      saved.why_not =
          "the board index " + engine::formatInt(selected_grid_index_) + " is outside level \"" + level + "\"";
    }
  }
  if (saved.why_not.empty() && grid_squares_.size() != 81) saved.why_not = "the board has no cells yet";

  auto current = std::make_shared<std::vector<int>>(81, 0);
  auto solution = std::make_shared<std::vector<int>>(81, 0);
  saved.notes.reserve(grid_squares_.size());
  for (size_t i = 0; i < grid_squares_.size(); ++i) {
    const GridSquare& cell = square(static_cast<int>(i));
    current->at(i) = cell.getNumber();
    solution->at(i) = cell.getCorrectNumber();
    saved.notes.emplace_back("square_note:" + engine::formatInt(static_cast<int>(i)), cell.getSquareNotes());
  }
  if (saved.why_not.empty()) saved.board.emplace(std::move(current), std::move(solution));
  return saved;
}

void Grid::writeSavedBoard(const SavedBoard& saved) {
  if (!saved.board) {
    engine::Log::info("Saved game not written (" + saved.why_not + "); the earlier file is kept");
    return;
  }
  if (!Lives::instance) {
    engine::Log::info("Saved game not written (no lives counter in the scene); the earlier file is kept");
    return;
  }
  // The record first, when it has changed: it is never older than the saved game it names.
  if (play_record::current() != record_written_) {
    play_record::save(playName(), play_record::current());
    record_written_ = play_record::current();
  }
  // The writer takes the play time from the clock itself.
  Config::saveBoardData(*saved.board, settings().getGameMode(), selected_grid_index_,
                        Lives::instance->getErrorNumbers(), saved.notes, own_puzzle_ ? &*own_puzzle_ : nullptr);
}

void Grid::saveGameOnLeave() {
  // Gathered in both cases: the board is read even when the file is then deleted.
  const SavedBoard saved = gatherSavedBoard();
  // A won game was deleted at its win; asked again, in case the store failed then.
  if (board_completed_ || settings().getExitAfterWon()) {
    Config::deleteDataFile();
    play_record::remove();
    return;
  }
  writeSavedBoard(saved);
}

void Grid::onApplicationPause(bool paused) {
  // A checkpoint: the phone may kill the app in the background, and then the screen is never
  // left. The board stays on the bus and every flag stays as it is; play goes on when the app
  // comes back.
  if (paused) checkpoint();
}

void Grid::onUpdate() {
  if (grid_squares_.empty() || board_completed_) return;
  const uint64_t key = savedStateKey();
  if (checkpointed_key_ == 0 && settings().getContinuePreviousGame()) {
    // A continued game is what the file holds: nothing to write until the first move.
    checkpointed_key_ = key;
    return;
  }
  // Every move is in the file by the end of its frame; a frame without one writes nothing.
  if (key != checkpointed_key_) checkpoint();
}

double Grid::secondsToNextUpdate() const {
  if (grid_squares_.empty() || board_completed_ || settings().getExitAfterWon() ||
      savedStateKey() == checkpointed_key_) {
    return engine::kNever;
  }
  return 0;
}

// Everything the file keeps but the time, folded into one number: when it changes, a move was
// made (a number, a note, an erase, a mistake). Never 0, which stands for "nothing written yet".
uint64_t Grid::savedStateKey() const {
  // The notes come from nine labels a cell: they are read again only once something under the
  // board changed (the labels lie under their cells; if one did not, they are read every time).
  const uint64_t board_changes = gameObject().changesBelow();
  if (!note_slots_kept_ || board_changes != note_slots_read_at_ || note_slots_.size() != grid_squares_.size()) {
    note_slots_kept_ = false;
    note_slots_.resize(grid_squares_.size());
    bool inside = true;
    for (size_t i = 0; i < grid_squares_.size(); ++i) {
      const GridSquare& cell = square(static_cast<int>(i));
      note_slots_[i] = cell.noteSlotsInUse();
      inside = inside && cell.notesInside();
    }
    note_slots_read_at_ = board_changes;
    note_slots_kept_ = inside;
  }
  uint64_t key = 1469598103934665603ull;
  auto mix = [&key](uint64_t value) { key = (key ^ value) * 1099511628211ull; };
  for (size_t i = 0; i < grid_squares_.size(); ++i) {
    mix(static_cast<uint32_t>(square(static_cast<int>(i)).getNumber()));
    mix(note_slots_[i]);
  }
  mix(Lives::instance ? static_cast<uint32_t>(Lives::instance->getErrorNumbers()) : 0xFFFFFFFFu);
  mix(static_cast<uint32_t>(selected_grid_index_));
  // What the play record keeps goes with the saved game: a hint seen, a game over, lives given back.
  const play_record::Record& record = play_record::current();
  mix(static_cast<uint32_t>(record.hints));
  mix(static_cast<uint32_t>(record.mistakes_given_back));
  mix(record.over ? 1u : 0u);
  return key == 0 ? 1 : key;
}

void Grid::checkpoint() {
  // A won game is over and its file gone: nothing may bring it back.
  if (board_completed_ || settings().getExitAfterWon()) return;
  writeSavedBoard(gatherSavedBoard());
  // A write that failed is not tried again every frame: the next move or leave tries again.
  checkpointed_key_ = savedStateKey();
}

// ---- board start ----

void Grid::onStart() {
  const std::string level = settings().getGameMode();
  if (difficultyText) {
    const GameLevel* known = findGameLevel(level);
    difficultyText->setText(known ? std::string(known->label) : level);
  }
  if (!grid_square || grid_square->get<GridSquare>() == nullptr) {
    engine::Log::error("grid_square object need to have GridSquare script attached!");
  }
  CreateGrid();
  // A new game starts with nothing behind it; a continued one reads its record as it restores.
  play_record::current() = {};
  record_written_ = {};
  if (!settings().getContinuePreviousGame()) play_record::remove();
  // Taken whatever happens: a continued game does not leave it for some later game.
  std::optional<OwnPuzzle> next = next_puzzle::take();
  if (settings().getContinuePreviousGame()) {
    setGridFromFile();
  } else if (next) {
    playOwnPuzzle(std::move(*next));
  } else {
    setGridNumbers(level);
  }
  puzzle_in_play::set(own_puzzle_);
}

void Grid::CreateGrid() {
  SpawnGridSquares();
  SetSquaresPositions();
}

void Grid::SpawnGridSquares() {
  if (!grid_square) engine::throwLogicError("Grid: no cell template (grid_square) is set");
  const engine::Object& original = *grid_square;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      // The copy is a child of the board from the start; it is created and enabled at once and
      // starts once this start has returned, already numbered and filled.
      engine::Object& copy = engine::Object::instantiate(original, &gameObject());
      GridSquare* cell = copy.get<GridSquare>();
      if (cell == nullptr) engine::throwLogicError("Grid: the cell template has no GridSquare");
      grid_squares_.emplace_back(cell);
      const int index = r * columns + c;
      cell->setSquareIndex(index);
      // Scripts and the front ends address the cells by these names.
      copy.setName("Cell" + std::to_string(index));
      copy.setLocalScale({square_scale, square_scale, square_scale});
    }
  }
}

void Grid::SetSquaresPositions() {
  if (grid_squares_.empty()) engine::throwOutOfRange("Grid: there is no cell to place");
  const engine::Object& first = grid_squares_.front()->gameObject();
  offset.x = every_square_offset + first.rectSize().x * first.localScale().x;
  offset.y = every_square_offset + first.rectSize().y * first.localScale().y;

  for (size_t k = 0; k < grid_squares_.size(); ++k) {
    const int c = static_cast<int>(k) % columns;
    const int r = static_cast<int>(k) / columns;
    // One extra gap after every third column and every third row: the 3×3 boxes stand apart.
    const float x = start_position.x + c * offset.x + (c / 3) * squares_gap;
    const float y = start_position.y - (r * offset.y + (r / 3) * squares_gap);
    square(static_cast<int>(k)).gameObject().setLocalPosition({x, y, 0});
  }
}

void Grid::setGridNumbers(const std::string& level) {
  const std::vector<SudokuData::SudokuBoardData>& puzzles = [&]() -> const auto& {
    if (!SudokuData::Instance) engine::throwLogicError("Grid: no SudokuData in the scene");
    return SudokuData::Instance->sudoku_game.at(level);
  }
  ();
  PuzzleDeal deal = dealPuzzle(level, puzzles);
  if (deal.fresh) {
    playOwnPuzzle(std::move(*deal.fresh));
    return;
  }
  selected_grid_index_ = deal.board_index;
  setGridSquaresData(puzzles.at(static_cast<size_t>(selected_grid_index_)));
  engine::Log::info("Selected " + std::to_string(selected_grid_index_) + " Sudoku data");
}

void Grid::playOwnPuzzle(OwnPuzzle puzzle) {
  own_puzzle_ = std::move(puzzle);
  selected_grid_index_ = -1;
  setGridSquaresData(SudokuData::SudokuBoardData(std::make_shared<std::vector<int>>(own_puzzle_->givens),
                                                 std::make_shared<std::vector<int>>(own_puzzle_->solution)));
  engine::Log::info("Selected " + std::to_string(selected_grid_index_) + " Sudoku data");
  engine::Log::info("Playing a puzzle of its own (" + own_puzzle_->kind + ")");
}

void Grid::setGridSquaresData(const SudokuData::SudokuBoardData& data) {
  const std::vector<int>& unsolved = *data.unsolved_data;
  const std::vector<int>& solved = *data.solved_data;
  for (size_t i = 0; i < grid_squares_.size(); ++i) {
    GridSquare& cell = square(static_cast<int>(i));
    const int number = unsolved.at(i);
    const int solution = solved.at(i);
    // The solution is set last: it is compared with the number just placed.
    cell.setNumber(number);
    cell.setHasDefaultValue(number != 0 && number == solution);
    cell.setCorrectNumber(solution);
  }
}

// ---- the saved game, restored at the start ----

void Grid::setGridFromFile() {
  selected_grid_index_ = Config::readGameBoardLevel();
  // A puzzle of its own carries its givens and solution in the file; a bank game has neither.
  own_puzzle_ = Config::readOwnPuzzle();
  // The board as it was left: every saved number equal to its solution (the player's correct
  // entries too) becomes a locked given, every other one shows wrong at once.
  setGridSquaresData(Config::readGridData());
  showRestoredEntries();
  setGridsNotes(Config::getGridNotes());
  engine::Log::info("Selected " + engine::formatInt(selected_grid_index_) + " Sudoku data");

  // Keys of numbers already complete on the restored board are switched off, as a tap on them
  // would have done. A board without a number pad has no keys to switch.
  if (!numberButtons) return;
  engine::Object& pad = *numberButtons;
  for (size_t i = 0; i < pad.childCount(); ++i) {
    NumberButton* key = pad.child(i)->get<NumberButton>();
    if (key == nullptr)
      engine::throwLogicError("Grid: child " + std::to_string(i) + " of numberButtons is no number key");
    if (!key->isEnabled() || !GameEvents::IsNumberFinishedMethod(key->value)) continue;
    key->setEnabled(false);
    engine::ColorBlock finished = key->colors();
    finished.normalColor = engine::Color::grey();
    key->setColors(finished);
    engine::Log::info("disabled " + engine::formatInt(key->value));
  }
}

std::vector<int> Grid::puzzleGivens() const {
  if (own_puzzle_) return own_puzzle_->givens;
  const std::string level = settings().getGameMode();
  if (!SudokuData::Instance || !SudokuData::Instance->sudoku_game.contains(level)) return {};
  const auto& puzzles = SudokuData::Instance->sudoku_game.at(level);
  if (selected_grid_index_ < 0 || static_cast<size_t>(selected_grid_index_) >= puzzles.size()) return {};
  return *puzzles[static_cast<size_t>(selected_grid_index_)].unsolved_data;
}

std::string Grid::playName() const {
  std::vector<int> solution;
  solution.reserve(grid_squares_.size());
  for (size_t i = 0; i < grid_squares_.size(); ++i) solution.push_back(square(static_cast<int>(i)).getCorrectNumber());
  return play_record::gameName(settings().getGameMode(), selected_grid_index_, solution);
}

void Grid::showRestoredEntries() {
  if (std::optional<play_record::Record> record = play_record::load(playName())) {
    play_record::current() = *record;
    record_written_ = *record;
  }
  const std::vector<int> givens = puzzleGivens();
  if (givens.size() != grid_squares_.size()) return;
  const play_record::Record& record = play_record::current();
  for (size_t i = 0; i < grid_squares_.size(); ++i) {
    GridSquare& cell = square(static_cast<int>(i));
    // Not the puzzle's: the player's own number, right or wrong, or a hint's.
    if (cell.getNumber() != 0 && givens[i] == 0) {
      cell.showAsEntry(cell.isCorrectNumberSet() && record.wasPlacedByHint(static_cast<int>(i)));
    }
  }
}

void Grid::setGridsNotes(const std::vector<std::pair<int, std::vector<int>>>& notes) {
  // Each note asks the board first: one whose number now stands in its row, column or box is
  // dropped, and the cells in the way flash. A square index that names no cell ends the restore.
  for (const auto& [index, values] : notes) {
    if (index < 0 || static_cast<size_t>(index) >= grid_squares_.size()) {
      engine::throwOutOfRange("Grid: saved notes for square " + std::to_string(index) + ", which is no cell");
    }
    // Only notes 1 to 9 have a slot; another number in a file is no note at all.
    std::vector<int> notes;
    for (int value : values) {
      if (value >= 1 && value <= 9) notes.push_back(value);
    }
    square(index).setGridNotes(notes);
  }
}

// ---- selection and highlighting ----

void Grid::onSquareSqlected(int square_index) {
  engine::Log::info("correct number: " + std::to_string(square(square_index).getCorrectNumber()));
  for (size_t i = 0; i < grid_squares_.size(); ++i) {
    GridSquare& cell = square(static_cast<int>(i));
    cell.UnselectOthers(square_index);
    cell.numberTextLabel().setColor(engine::Color::white());
  }

  LineIndicator& lines = geometry();
  const std::vector<int> row = lines.getHorizontalLine(square_index);
  const std::vector<int> column = lines.getVerticalLine(square_index);
  const std::vector<int> box = lines.getSquare(square_index);

  setSquaresColor(lines.getAllSquaresIndexes(), engine::Color::clearWhite());
  setSquaresColor(row, line_highlight_color);
  setSquaresColor(column, line_highlight_color);
  setSquaresColor(box, line_highlight_color);
  square(square_index).setSquareColor(engine::Color::white());
  // Only on the player's request: by default selecting a cell leaves equal numbers alone.
  const int number = square(square_index).getNumber();
  if (number != 0 && PlayerSettings::isOn(PlayerSettings::HIGHLIGHT_EQUAL)) HighlightSameNumbers(number);
}

void Grid::setSquaresColor(std::span<const int> data, engine::Color col) {
  for (int index : data) {
    GridSquare& cell = square(index);
    // A wrong number shows in plain red wherever it stands, whatever the cell's own error colour.
    if (cell.hasError()) {
      cell.setSquareColor(engine::Color::red());
    } else if (!cell.isSelected()) {
      cell.setSquareColor(col);
    }
  }
}

void Grid::HighlightSameNumbers(int number) {
  for (size_t i = 0; i < grid_squares_.size(); ++i) {
    GridSquare& cell = square(static_cast<int>(i));
    cell.numberTextLabel().setColor(cell.getNumber() == number ? engine::Color::green() : engine::Color::white());
  }
}

engine::RoutineStep Grid::resetSquareColor(GridSquare& comp) {
  return [this, cell = engine::Ref<GridSquare>(comp), step = 0]() mutable -> engine::Wait {
    if (step++ == 0) return engine::Wait::forSeconds(2);
    // Not cancelled by later taps: the cell takes the highlight colour whatever is selected now.
    if (cell) cell->setSquareColor(line_highlight_color);
    return engine::Wait::finished();
  };
}

// ---- move checks ----

void Grid::onRemoveUsedNote(int square_index, int note) {
  HighlightSameNumbers(note);
  LineIndicator& lines = geometry();
  RemoveSingleNoteFromIndexes(lines.getHorizontalLine(square_index), note);
  RemoveSingleNoteFromIndexes(lines.getVerticalLine(square_index), note);
  RemoveSingleNoteFromIndexes(lines.getSquare(square_index), note);
}

void Grid::RemoveSingleNoteFromIndexes(std::span<const int> data, int note) {
  for (int index : data) square(index).ClearNoteSingleNumberValue(note);
}

std::vector<int> Grid::onCheckAutoCorrect(int square_index, int note) {
  LineIndicator& lines = geometry();
  std::vector<int> conflicts;
  auto append = [&](const std::vector<int>& found) { conflicts.insert(conflicts.end(), found.begin(), found.end()); };
  // A cell in two of the groups is listed (and flashed) once for each.
  append(numberExistIndexes(lines.getHorizontalLine(square_index), note));
  append(numberExistIndexes(lines.getVerticalLine(square_index), note));
  append(numberExistIndexes(lines.getSquare(square_index), note));
  return conflicts;
}

std::vector<int> Grid::numberExistIndexes(std::span<const int> data, int note) {
  std::vector<int> found;
  for (int index : data) {
    GridSquare& cell = square(index);
    if (cell.getNumber() != note) continue;
    found.push_back(index);
    cell.setSquareColor(engine::Color::yellow());
    startRoutine(resetSquareColor(cell));
  }
  return found;
}

void Grid::onCheckChunkMatch(int square_index) {
  // The win comes first, before any group of this entry starts flashing.
  checkBoardCompleted();
  LineIndicator& lines = geometry();
  CheckEachChunkForMatch(lines.getHorizontalLine(square_index));
  CheckEachChunkForMatch(lines.getVerticalLine(square_index));
  CheckEachChunkForMatch(lines.getSquare(square_index));
}

void Grid::CheckEachChunkForMatch(std::span<const int> data) {
  // Every number that differs from its solution is flagged wrong, so this passes exactly when
  // the whole group holds its solution.
  for (int index : data) {
    const GridSquare& cell = square(index);
    if (cell.getNumber() == 0 || cell.hasError()) return;
  }
  startRoutine(AnimateMatchedSquares(data));
}

engine::RoutineStep Grid::AnimateMatchedSquares(std::span<const int> data) {
  return [this, cells = std::vector<int>(data.begin(), data.end()), at = size_t{0}]() mutable -> engine::Wait {
    if (at == cells.size()) return engine::Wait::finished();
    startRoutine(ChangeSquareColor(square(cells[at++])));
    return engine::Wait::forSeconds(0.1);
  };
}

engine::RoutineStep Grid::ChangeSquareColor(GridSquare& comp) {
  return [cell = engine::Ref<GridSquare>(comp), step = 0]() mutable -> engine::Wait {
    if (!cell) return engine::Wait::finished();
    if (step++ == 0) {
      cell->setSquareColor(engine::Color::green());
      return engine::Wait::forSeconds(2);
    }
    cell->setSquareColor(engine::Color::clearWhite());
    return engine::Wait::finished();
  };
}

void Grid::checkBoardCompleted() {
  for (size_t i = 0; i < grid_squares_.size(); ++i) {
    if (!square(static_cast<int>(i)).isCorrectNumberSet()) return;
  }
  // The game is finished by this entry: its saved game goes before anything else hears of the
  // win, so a stop at any moment from here on leaves no game to continue.
  if (!board_completed_) {
    board_completed_ = true;
    Config::deleteDataFile();
    play_record::remove();
  }
  // No memory on purpose: every call that finds a full board announces it.
  GameEvents::OnBoardCompletedMethod();
}

bool Grid::onIsNumberFinished(int number) {
  for (size_t i = 0; i < grid_squares_.size(); ++i) {
    const GridSquare& cell = square(static_cast<int>(i));
    // Only the cells this number belongs in count; a wrong copy elsewhere does not.
    if (cell.getCorrectNumber() == number && cell.getNumber() != number) return false;
  }
  return true;
}

void Grid::solveSudoku() {
  for (size_t i = 0; i < grid_squares_.size(); ++i) square(static_cast<int>(i)).setCorrectValues();
  checkBoardCompleted();
}
