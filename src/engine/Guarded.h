// What every part of the engine does around a component's own code: a failure inside one
// component's callback ends that callback only. It is logged at error level and the engine
// carries on with everyone else, so one broken handler cannot stop the game loop. For the
// engine's own files; the game never calls these.
#pragma once

#include <type_traits>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::detail {

template <class F>
void preOrder(Object& o, F&& visit) {
  visit(o);
  for (size_t i = 0; i < o.childCount(); ++i) preOrder(*o.child(i), visit);
}

// One body for every guarded step, however many kinds of call go through it: the call comes
// as a plain function and its context.
void guardedCall(const Component& c, const char* step, void (*call)(void*), void* context);

template <class F>
void guarded(const Component& c, const char* step, F&& f) {
  guardedCall(
      c, step, [](void* context) { (*static_cast<std::remove_reference_t<F>*>(context))(); }, &f);
}

}  // namespace engine::detail
