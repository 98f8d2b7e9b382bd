// The game's colours and picture names, in one place for the designer.
// Pictures are asset names; each front end draws them (the web page from SVG files of the same name).
#pragma once

#include "engine/Math.h"

namespace scenes::palette {

using engine::Color;

// Screens.
constexpr Color kDarkBackground{0, 0, 0, 1};  // the theme toggle's dark look sets black too
constexpr Color kBackdrop{0, 0, 0, 0.62f};
constexpr Color kWinBackdrop{0, 0, 0, 0.2f};  // the win's veil: the solved board shows through
constexpr Color kCard{0.13f, 0.14f, 0.18f, 1};
constexpr Color kTitle{1, 1, 1, 1};
constexpr Color kText{0.92f, 0.93f, 0.96f, 1};
constexpr Color kMutedText{0.62f, 0.65f, 0.72f, 1};

// Controls.
constexpr Color kPrimary{0.16f, 0.42f, 0.86f, 1};
constexpr Color kSecondary{0.24f, 0.26f, 0.32f, 1};
constexpr Color kDanger{0.78f, 0.22f, 0.24f, 1};
constexpr Color kDangerText{1, 0.42f, 0.42f, 1};  // a danger colour that reads on a card (5.6:1)
constexpr Color kSuccess{0.18f, 0.62f, 0.36f, 1};
constexpr Color kKey{0.2f, 0.24f, 0.32f, 1};
constexpr Color kTool{1, 1, 1, 1};  // the tool pictures carry their own colours

// Board.
constexpr Color kLineHighlight{0.27f, 0.52f, 0.98f, 0.42f};  // the selected cell's row, column and box
constexpr Color kCellError{1, 0, 0, 1};
constexpr Color kNumber{1, 1, 1, 1};
constexpr Color kHintCard{0.13f, 0.14f, 0.18f, 1};  // behind the hint's text, hiding what it grows over
// The dot of a number a hint placed: a deep amber that stands out at 4:1 or more on the dark
// board's cells and on the light board's white ones.
constexpr Color kHintPlaced{0.78f, 0.39f, 0, 1};
constexpr Color kNote{0.78f, 0.82f, 0.9f, 1};
constexpr Color kHintNote{0.62f, 0.82f, 1, 0.72f};  // candidates a hint draws where the player keeps no notes
constexpr Color kHintLink{1, 0.7f, 0, 0.8f};        // a hint's drawn link, row or column

// Pictures.
constexpr const char* kBoardBlack = "board-black";
constexpr const char* kBoardWhite = "board-white";
constexpr const char* kCell = "cell";             // every cell's own picture, under its tint
constexpr const char* kCellWrong = "cell-wrong";  // a cell holding a wrong number
constexpr const char* kKeyFace = "key";           // a number key: its tint with a darker rim, seen on any screen
constexpr const char* kNotesOn = "notes-on";
constexpr const char* kNotesOff = "notes-off";
constexpr const char* kEraser = "eraser";
constexpr const char* kTheme = "theme";
constexpr const char* kUndo = "undo";
constexpr const char* kRedo = "redo";
constexpr const char* kHint = "hint";
constexpr const char* kHintMark = "hint-mark";        // a solid ring around a cell a hint changes
constexpr const char* kHintCause = "hint-cause";      // a dashed ring around a cell that proves it
constexpr const char* kClashMark = "clash-mark";      // a number that a wrong number repeats
constexpr const char* kMistake = "mistake";           // a life lost: a broken heart, over its slot
constexpr const char* kMistakeSlot = "mistake-slot";  // a life still there: a heart
constexpr const char* kPause = "pause";
constexpr const char* kMenu = "menu";
constexpr const char* kClickSound = "click";
constexpr const char* kWinSound = "win";  // a short rising chime of its own

}  // namespace scenes::palette
