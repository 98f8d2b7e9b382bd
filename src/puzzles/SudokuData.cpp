/*
 * Registers each game level at start with only the function that builds its puzzles; the first
 * at() for a level, or entries() for all of them, runs it and keeps the result. Index i means the
 * same level in entries_ and pending_, so both lists must grow together.
 */
#include "puzzles/SudokuData.h"

#include "engine/Object.h"
#include "engine/Throw.h"
#include "puzzles/GameLevels.h"

engine::Ref<SudokuData> SudokuData::Instance;

const std::vector<SudokuData::SudokuBoardData>& SudokuData::Levels::at(const std::string& key) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].first == key) return made(i);
  }
  engine::throwOutOfRange("The given key '" + key + "' was not present in the puzzle bank.");
}

const std::vector<SudokuData::SudokuBoardData>& SudokuData::Levels::made(size_t i) const {
  if (Make make = pending_[i]) {
    entries_[i].second = make();
    // Cleared only after the call has returned, so if it throws, the level stays pending and the
    // next lookup tries again.
    pending_[i] = nullptr;
  }
  return entries_[i].second;
}

const std::vector<std::pair<std::string, std::vector<SudokuData::SudokuBoardData>>>& SudokuData::Levels::entries()
    const {
  for (size_t i = 0; i < entries_.size(); ++i) made(i);
  return entries_;
}

bool SudokuData::Levels::contains(const std::string& key) const {
  for (const auto& entry : entries_) {
    if (entry.first == key) return true;
  }
  return false;
}

void SudokuData::Levels::add(std::string key, std::vector<SudokuBoardData> puzzles) {
  if (contains(key)) engine::throwInvalidArgument("The level '" + key + "' is already in the puzzle bank.");
  // Growing this list can move its entries, which invalidates references that at() returned
  // earlier.
  entries_.emplace_back(std::move(key), std::move(puzzles));
  pending_.push_back(nullptr);
}

void SudokuData::Levels::addLazily(std::string key, Make make) {
  add(std::move(key), std::vector<SudokuBoardData>{});
  pending_.back() = make;
}

void SudokuData::onCreate() {
  if (Instance) {
    engine::Object::remove(*this);
    return;
  }
  Instance = this;
}

void SudokuData::onStart() {
  for (const GameLevel& level : kGameLevels) sudoku_game.addLazily(std::string(level.key), level.puzzles);
}
