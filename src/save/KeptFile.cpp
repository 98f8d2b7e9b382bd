#include "save/KeptFile.h"

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/text/PathText.h"

namespace kept_file {

namespace {
void storageChanged() {
  if (engine::Engine::exists()) engine::Storage::changed();
}
}  // namespace

std::string pathOf(const std::string& name) {
  const std::string dir = engine::Engine::exists() ? engine::Storage::persistentDataPath() : std::string(".");
  return engine::pathCombine(dir, name);
}

std::optional<std::string> read(const std::string& name, const std::string& what) {
  const std::string path = pathOf(name);
  if (!engine::files::fileExists(path)) return std::nullopt;
  engine::files::ReadResult file = engine::files::readFile(path, kLargest);
  if (!file.read) {
    moveAside(name, what, "it cannot be read: " + file.error);
    return std::nullopt;
  }
  return std::move(file.text);
}

void write(const std::string& name, const std::string& text, const std::string& what) {
  std::string error;
  if (!engine::files::writeFileAtomically(pathOf(name), text, error)) {
    engine::Log::info(what + " not written (" + error + "); the earlier file is kept");
  }
  storageChanged();
}

void moveAside(const std::string& name, const std::string& what, const std::string& why) {
  const std::string path = pathOf(name);
  const std::string aside = path + ".bad";
  std::string error;
  if (engine::files::renameFile(path, aside, error)) {
    engine::Log::info(what + " file \"" + path + "\" is damaged (" + why + "); moved aside to \"" + aside +
                      "\", starting afresh");
  } else {
    engine::Log::info(what + " file \"" + path + "\" is damaged (" + why + ") and " + error + "; starting afresh");
  }
  storageChanged();
}

}  // namespace kept_file
