// SudokuData: the puzzle bank. Each level key of kGameLevels (puzzles/GameLevels.h) maps to the
// level's 50 puzzles in table order; a puzzle's position in its list is the board index that the
// board and the saved game use.
//
// The bank is filled at its start step, so a board that starts in the same scene must come later
// in the scene than the bank (starts run in scene order). A second bank removes itself.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

class SudokuData : public engine::Component {
 public:
  // A givens grid and its solution, 81 entries each in square-index order. Copies share the
  // arrays: nothing changes them once the bank is filled.
  struct SudokuBoardData {
    SudokuBoardData(std::shared_ptr<std::vector<int>> unsolved, std::shared_ptr<std::vector<int>> solved)
        : unsolved_data(std::move(unsolved)), solved_data(std::move(solved)) {}
    std::shared_ptr<std::vector<int>> unsolved_data;
    std::shared_ptr<std::vector<int>> solved_data;
  };

  // Level key to that level's puzzles, in the order the keys were added. A lookup of a key that
  // is not there throws std::out_of_range and adds nothing; adding a key twice throws as well.
  // A level added with the call that makes its puzzles has them made at its first lookup: a game
  // screen reads one level, and the phone does not unpack the other levels' tables for it.
  class Levels {
   public:
    using Make = std::vector<SudokuBoardData> (*)();
    const std::vector<SudokuBoardData>& at(const std::string& key) const;
    bool contains(const std::string& key) const;
    void add(std::string key, std::vector<SudokuBoardData> puzzles);
    void addLazily(std::string key, Make make);
    size_t size() const { return entries_.size(); }
    const std::vector<std::pair<std::string, std::vector<SudokuBoardData>>>& entries() const;

   private:
    const std::vector<SudokuBoardData>& made(size_t i) const;
    mutable std::vector<std::pair<std::string, std::vector<SudokuBoardData>>> entries_;
    mutable std::vector<Make> pending_;  // beside each entry: the call that still has to make it, or none
  };

  static engine::Ref<SudokuData> Instance;
  Levels sudoku_game;

 protected:
  void onCreate() override;
  void onStart() override;
};
