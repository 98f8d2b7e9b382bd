// SudokuMediumData: builds the "Medium" level's 50 puzzles from its committed table, in table order.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "puzzles/SudokuData.h"

class SudokuMediumData : public engine::Component {
 public:
  // New arrays on every call: two calls give equal but separate puzzles.
  static std::vector<SudokuData::SudokuBoardData> getData();
};
