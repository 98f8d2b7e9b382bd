// How a hint says a step to the player: the technique by its usual name, the cells involved
// and what they prove, with rows, columns and boxes counted from 1.
#pragma once

#include <string>
#include <vector>

#include "techniques/Steps.h"

namespace sudoku::techniques {

// "Hidden single: 7 can only go in row 4, column 2 within its box".
std::string describeStep(const Step& step);

// The name a player knows the step by: "Pointing pair", "Pointing triple", "Naked single"...
std::string stepName(const Step& step);

// "row 4, column 2"
std::string cellName(int cell);

// A list of cells as a player reads it: "row 6, columns 1 and 2" when they share a row,
// "column 3, rows 1, 4 and 8" when they share a column, else each cell in turn.
std::string cellsName(std::vector<int> cells);

}  // namespace sudoku::techniques
