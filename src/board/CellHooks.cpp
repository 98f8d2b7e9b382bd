#include "board/CellHooks.h"

// Constant-initialised like the bus's lists: empty before any other static object is made.
constinit game_events::Hook<CellHooks::NumberKey> CellHooks::BeforeCellsTakeNumber;
constinit game_events::Hook<CellHooks::NumberKey> CellHooks::AfterCellsTakeNumber;
constinit game_events::Hook<CellHooks::Eraser> CellHooks::BeforeCellsErase;
constinit game_events::Hook<CellHooks::Eraser> CellHooks::AfterCellsErase;

void CellHooks::numberKey(int number) {
  BeforeCellsTakeNumber.raise(number);
  GameEvents::UpdateSquareNumberMethod(number);
  AfterCellsTakeNumber.raise(number);
}

void CellHooks::eraser() {
  BeforeCellsErase.raise();
  GameEvents::OnClearNumberMethod();
  AfterCellsErase.raise();
}
