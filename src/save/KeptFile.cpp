/*
 * Reads and writes small files by name, and moves aside those that cannot be used. A set of paths
 * whose last read failed links the calls: read adds to it and clears it, and write refuses a path
 * in it, so defaults standing in for an unread file do not replace it. This works only when a file
 * is read before it is written.
 */
#include "save/KeptFile.h"

#include <set>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/text/PathText.h"
#include "save/AsideFiles.h"

namespace kept_file {

namespace {

// The files, by full path, whose last read failed.
std::set<std::string>& unreadPaths() {
  // Created on first use and kept for the whole run.
  static std::set<std::string> paths;
  return paths;
}

void storageChanged() {
  if (engine::Engine::exists()) engine::Storage::changed();
}

// Must name the same directory as pathOf: moveAside renames by directory and name but logs the
// path from pathOf.
std::string directory() { return engine::Engine::exists() ? engine::Storage::persistentDataPath() : std::string("."); }

}  // namespace

std::string pathOf(const std::string& name) {
  return engine::Engine::exists() ? engine::Storage::path(name) : engine::pathCombine(".", name);
}

std::optional<std::string> read(const std::string& name, const std::string& what) {
  const std::string path = pathOf(name);
  engine::FileRead file = engine::Storage::read(path, kLargest);
  if (file.status == engine::FileRead::Status::Failed) {
    // Nothing is known to be wrong with the file, only that it cannot be read now: it stays
    // where it is, untouched, and the defaults serve this time.
    if (unreadPaths().insert(path).second) {
      // insert reports whether the path was new, so repeated failures log one line until a read
      // ends differently.
      engine::Log::info(what + " file \"" + path + "\" cannot be read (" + file.error +
                        "); using the defaults, and the file is kept as it is");
    }
    return std::nullopt;
  }
  // Any other outcome, a missing file included, allows writing again.
  unreadPaths().erase(path);
  switch (file.status) {
    case engine::FileRead::Status::Read:
      return std::move(file.text);
    case engine::FileRead::Status::NotAFile:
    case engine::FileRead::Status::TooLarge:
      // Unlike a failed read, these outcomes concern what is at the path, so it is moved out of
      // the way and the next write can start a new file.
      moveAside(name, what, "it cannot be read: " + file.error);
      return std::nullopt;
    case engine::FileRead::Status::Missing:
    case engine::FileRead::Status::Failed:
      break;
  }
  return std::nullopt;
}

// Tells of the last read only; a file not read yet in this run answers false.
bool unreadable(const std::string& name) { return unreadPaths().contains(pathOf(name)); }

void write(const std::string& name, const std::string& text, const std::string& what) {
  const std::string path = pathOf(name);
  if (unreadPaths().contains(path)) {
    engine::Log::info(what + " not written: \"" + path + "\" could not be read, and a file that cannot be read is " +
                      "never written over");
    // Nothing was touched, so storageChanged is not called.
    return;
  }
  std::string error;
  if (!engine::Storage::write(path, text, &error)) {
    engine::Log::info(what + " not written (" + error + "); the earlier file is kept");
  }
  storageChanged();
}

void moveAside(const std::string& name, const std::string& what, const std::string& why) {
  const std::string path = pathOf(name);
  std::string error;
  if (const std::optional<std::string> aside = aside_files::moveAside(directory(), name, error)) {
    engine::Log::info(what + " file \"" + path + "\" is damaged (" + why + "); moved aside to \"" + *aside +
                      "\", starting afresh");
    // Runs after the move, so the new copy counts among those kept.
    aside_files::prune(directory(), name);
  } else {
    engine::Log::info(what + " file \"" + path + "\" is damaged (" + why + ") and cannot be moved aside (" + error +
                      "); starting afresh");
  }
  storageChanged();
}

}  // namespace kept_file
