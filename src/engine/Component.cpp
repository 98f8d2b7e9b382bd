/*
 * Switches a component on or off, and hands its activation and routines to the current Engine.
 */
#include "engine/Component.h"

#include "engine/Engine.h"

namespace engine {

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  Engine& e = Engine::current();
  if (object_ == nullptr) return;
  e.journal().mark(*object_, kLook);
  if (!e.lifecycleLive() || removed_) return;
  if (on) {
    // Under an inactive parent only the flag changes; onEnable waits for activation.
    if (object_->activeInHierarchy()) e.activateComponent(*this);
  } else if (enableCalled_) {
    // Cleared first, so removing the component inside onDisable does not run it again.
    enableCalled_ = false;
    onDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !removed_ && object_ != nullptr && object_->activeInHierarchy();
}

const std::string& Component::typeName() const { return object_->componentTypeName(static_cast<size_t>(slot_)); }

void Component::startRoutine(RoutineStep step) { Engine::current().startRoutine(*this, std::move(step)); }

}  // namespace engine
