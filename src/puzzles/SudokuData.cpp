/*
 * Fills the puzzle bank from kGameLevels and finds a level by scanning the entries from the front.
 * The first bank created claims Instance and a later one leaves it alone. The levels are added
 * only in onStart, so until then a lookup with at throws.
 */
#include "puzzles/SudokuData.h"

#include "engine/Object.h"
#include "engine/Throw.h"
#include "puzzles/GameLevels.h"

engine::Ref<SudokuData> SudokuData::Instance;

const std::vector<SudokuData::SudokuBoardData>& SudokuData::Levels::at(const std::string& key) const {
  for (const auto& [name, puzzles] : entries_) {
    if (name == key) return puzzles;
  }
  engine::throwOutOfRange("The given key '" + key + "' was not present in the puzzle bank.");
}

bool SudokuData::Levels::contains(const std::string& key) const {
  for (const auto& entry : entries_) {
    if (entry.first == key) return true;
  }
  return false;
}

void SudokuData::Levels::add(std::string key, std::vector<SudokuBoardData> puzzles) {
  // Checked before anything is moved in, so a refused key leaves the bank unchanged.
  if (contains(key)) engine::throwInvalidArgument("The level '" + key + "' is already in the puzzle bank.");
  entries_.emplace_back(std::move(key), std::move(puzzles));
}

void SudokuData::onCreate() {
  if (Instance) {
    engine::Object::remove(*this);
    return;
  }
  Instance = this;
}

void SudokuData::onStart() {
  for (const GameLevel& level : kGameLevels) sudoku_game.add(std::string(level.key), level.puzzles());
}
