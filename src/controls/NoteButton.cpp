/*
 * Flips active_ on each tap, picks the picture of the new mode and then announces that mode, so a
 * missing Image throws before the cells hear anything.
 */
#include "controls/NoteButton.h"

#include <stdexcept>

#include "engine/Image.h"
#include "engine/Throw.h"
#include "game/events/GameEvents.h"

void NoteButton::onStart() { active_ = false; }

void NoteButton::onPointerClick() {
  const bool was_active = active_;
  active_ = !active_;
  engine::Image* image = getComponent<engine::Image>();
  if (image == nullptr) engine::throwLogicError("NoteButton needs an Image on its object");
  image->setPicture(was_active ? off_image : on_image);
  GameEvents::OnNotesActiveMethod(active_);
}
