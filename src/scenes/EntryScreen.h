// "PuzzleEntry": the entry board for a puzzle of the player's own: 81 cells, the number keys, an
// eraser, paste and clear, the check and its verdict, and play once the puzzle has one solution.
#pragma once

namespace scenes {
void buildPuzzleEntry();
}
