// The web game's puzzle logic (help/PuzzleLogic.h): the exact solver, the grader and the puzzle
// maker are not in this module but in the hint module (hints.wasm), which the page fetches and
// runs (page/puzzles.js). The page makes fresh puzzles and the day's ahead of time; until the
// module or the puzzle asked for is there, the answer is that it is on its way.
#pragma once

#include "help/PuzzleLogic.h"

const help::PuzzleLogic& webPuzzleLogic();
