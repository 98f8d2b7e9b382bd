#include "engine/Storage.h"

#include "engine/Engine.h"
#include "engine/text/PathText.h"

namespace engine {

FileStore& fileStore() {
  if (Engine::exists()) return Engine::current().fileStore();
  // Before any engine (a tool, a test of the files alone): the platform's own store.
  static const std::shared_ptr<FileStore> store = platformFileStore();
  return *store;
}

std::string Storage::path(std::string_view name) {
  return pathCombine(Engine::exists() ? Engine::current().persistentDataPath() : std::string("."), name);
}

}  // namespace engine
