// The game's levels, one row each, in the order the main menu shows them: the key that the
// settings, the saved game and the bank store, the label a player reads, and where the level's
// puzzles come from. Everything that lists or names a level reads it from here.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "puzzles/SudokuData.h"
#include "puzzles/SudokuEasyData.h"
#include "puzzles/SudokuHardData.h"
#include "puzzles/SudokuMediumData.h"
#include "puzzles/SudokuVeryHardData.h"

struct GameLevel {
  std::string_view key;    // stored in settings and saved games; never changes once shipped
  std::string_view label;  // what the menu and the board show
  std::vector<SudokuData::SudokuBoardData> (*puzzles)();  // the level's 50 puzzles, made anew per call
};

inline constexpr std::array<GameLevel, 4> kGameLevels{{
    {"Easy", "Easy", &SudokuEasyData::getData},
    {"Medium", "Medium", &SudokuMediumData::getData},
    {"Hard", "Hard", &SudokuHardData::getData},
    {"VeryHard", "Very Hard", &SudokuVeryHardData::getData},
}};

// The level whose key is exactly `key`; nullptr for anything else.
constexpr const GameLevel* findGameLevel(std::string_view key) {
  for (const GameLevel& level : kGameLevels)
    if (level.key == key) return &level;
  return nullptr;
}
