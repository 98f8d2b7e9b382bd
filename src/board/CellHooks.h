// CellHooks: the cells' turn at a number key or at the eraser, between two named moments.
//
// A key's tap reaches the 81 cells on the bus (UpdateSquareNumber, or ClearNumber for the
// eraser), and only the selected cell acts. A helper that compares the board before and after a
// key (what the cell was and what it became, for Undo or for a screen reader) listens here
// rather than on the bus, so it hears each moment where it belongs whatever the scene made first:
//
//   BeforeCellsTakeNumber(n)  no cell has taken n yet: the board is as the player saw it
//   AfterCellsTakeNumber(n)   every cell has, and all the entry set off (notes pruned around it,
//                             the lives, the group checks, the win) has happened
//   BeforeCellsErase, AfterCellsErase   the same around the eraser
//
// The number keys, number-first entry and the hints' own moves go through numberKey and eraser,
// which raise the three in turn; a raise straight on the bus reaches the cells alone. Listeners
// subscribe and unsubscribe as on the bus, and hear a moment in the order they subscribed.
#pragma once

#include "game/events/GameEvents.h"

class CellHooks {
 public:
  CellHooks() = delete;

  using NumberKey = game_events::Handler<void(int number)>;
  using Eraser = game_events::Handler<void()>;

  static game_events::Hook<NumberKey> BeforeCellsTakeNumber;
  static game_events::Hook<NumberKey> AfterCellsTakeNumber;
  static game_events::Hook<Eraser> BeforeCellsErase;
  static game_events::Hook<Eraser> AfterCellsErase;

  // A number key's number, 1 to 9, to the cells: BeforeCellsTakeNumber, UpdateSquareNumber,
  // AfterCellsTakeNumber. The whole entry has happened when it returns.
  static void numberKey(int number);
  // The eraser to the cells: BeforeCellsErase, ClearNumber, AfterCellsErase.
  static void eraser();
};
