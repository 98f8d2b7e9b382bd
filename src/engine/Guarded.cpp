/*
 * Calls a component's step through a plain function pointer and turns whatever it throws into a
 * log line naming the component's type and step.
 */
#include "engine/Guarded.h"

#include <exception>
#include <string>

#include "engine/Log.h"

namespace engine::detail {

void guardedCall(const Component& c, const char* step, void (*call)(void*), void* context) {
  try {
    call(context);
  } catch (const std::exception& e) {
    Log::error(std::string(e.what()) + " (in " + c.typeName() + "." + step + ")");
  } catch (...) {
    Log::error(std::string("unknown failure (in ") + c.typeName() + "." + step + ")");
  }
}

}  // namespace engine::detail
