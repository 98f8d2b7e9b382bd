// How a hint says a step to the player: first a nudge (what to look for, and where), then the
// reason in plain words with the cells involved and what they prove, the technique's usual name
// after it; rows, columns and boxes counted from 1.
#pragma once

#include <string>
#include <vector>

#include "techniques/Steps.h"

namespace sudoku::techniques {

// The reason, in plain words a player can check against the board, the technique's name after:
// "In box 4, 7 fits only in row 4, column 2: every other cell there is filled or sees a 7.
// (Hidden single)".
std::string describeStep(const Step& step);

// The nudge: what to look for and where, without a cell or a number: "Look at box 4: one number
// has only one place left there."
std::string nudgeStep(const Step& step);

// The name a player knows the step by: "Pointing pair", "Pointing triple", "Naked single"...
std::string stepName(const Step& step);

// "row 4, column 2"
std::string cellName(int cell);

// A list of cells as a player reads it: "row 6, columns 1 and 2" when they share a row,
// "column 3, rows 1, 4 and 8" when they share a column, else each cell in turn.
std::string cellsName(std::vector<int> cells);

}  // namespace sudoku::techniques
