/*
 * Forwards each tap to the matching operation of the current PlayHelp; while there is none, a tap
 * does nothing.
 */
#include "help/HelpButtons.h"

#include "help/PlayHelp.h"

void HintButton::onPointerClick() {
  if (PlayHelp::instance) PlayHelp::instance->Hint();
}

void AutoNotesButton::onPointerClick() {
  if (PlayHelp::instance) PlayHelp::instance->AutoNotes();
}

void UndoButton::onPointerClick() {
  if (PlayHelp::instance) PlayHelp::instance->Undo();
}

void RedoButton::onPointerClick() {
  if (PlayHelp::instance) PlayHelp::instance->Redo();
}
