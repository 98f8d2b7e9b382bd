/*
 * Reaches files through the current engine's host; paths can be built without an engine, relative
 * to ".".
 */
#include "engine/Storage.h"

#include "engine/Engine.h"
#include "engine/text/PathText.h"

namespace engine {

FileStore& fileStore() { return Engine::current().host().files(); }

std::string Storage::path(std::string_view name) {
  return pathCombine(Engine::exists() ? Engine::current().persistentDataPath() : std::string("."), name);
}

}  // namespace engine
