// The board's geometry, which the board pictures ("board-black", "board-white") are drawn to
// match: a 1030 x 1030 panel centred on the board, cells of 106 units, 110 units apart within a
// box and 122 units apart across a box edge. The game screen and the entry board both lay their
// cells out by it.
#pragma once

namespace scenes::board_geometry {

constexpr float kCellSize = 106;
constexpr float kCellOffset = 4;  // added to the cell size for the step between cells
constexpr float kCellStep = kCellSize + kCellOffset;
constexpr float kBoxGap = 12;  // added again between boxes
constexpr float kBoardPanel = 1030;

}  // namespace scenes::board_geometry
