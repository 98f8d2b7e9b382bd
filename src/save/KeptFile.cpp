/*
 * Reads, writes and sets aside small files by bare name, with pathOf turning each name into a
 * path. Storage failures end in a log line rather than an error for the caller, so read has just
 * two outcomes: text or nothing. Whether that text makes sense is for the caller to judge, and
 * moveAside is there for when it does not.
 */
#include "save/KeptFile.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/text/PathText.h"

namespace kept_file {

namespace {
void storageChanged() {
  if (engine::Engine::exists()) engine::Storage::changed();
}
}  // namespace

std::string pathOf(const std::string& name) {
  // Without an Engine the name is taken relative to the current directory, so this code also runs
  // where none has been set up.
  return engine::Engine::exists() ? engine::Storage::path(name) : engine::pathCombine(".", name);
}

std::optional<std::string> read(const std::string& name, const std::string& what) {
  const std::string path = pathOf(name);
  engine::FileRead file = engine::Storage::read(path, kLargest);
  switch (file.status) {
    case engine::FileRead::Status::Read:
      break;
    case engine::FileRead::Status::Missing:
      return std::nullopt;
    case engine::FileRead::Status::Failed:
      // The store itself failed (storage blocked, say): nothing is known to be wrong with the
      // file, so it stays where it is and the defaults serve this time.
      engine::Log::info(what + " file \"" + path + "\" cannot be read (" + file.error + "); using the defaults");
      return std::nullopt;
    case engine::FileRead::Status::NotAFile:
    case engine::FileRead::Status::TooLarge:
      // The fault lies with the file here, so leaving it would bring the same failure on every
      // read.
      moveAside(name, what, "it cannot be read: " + file.error);
      return std::nullopt;
  }
  // The text is a member of file, not a local of its own, so without the move it would be copied.
  return std::move(file.text);
}

void write(const std::string& name, const std::string& text, const std::string& what) {
  std::string error;
  if (!engine::Storage::write(pathOf(name), text, &error)) {
    engine::Log::info(what + " not written (" + error + "); the earlier file is kept");
  }
  storageChanged();
}

void moveAside(const std::string& name, const std::string& what, const std::string& why) {
  const std::string path = pathOf(name);
  const std::string aside = path + ".bad";
  std::string error;
  if (engine::Storage::rename(path, aside, &error)) {
    engine::Log::info(what + " file \"" + path + "\" is damaged (" + why + "); moved aside to \"" + aside +
                      "\", starting afresh");
  } else {
    engine::Log::info(what + " file \"" + path + "\" is damaged (" + why + ") and cannot be moved aside (" + error +
                      "); starting afresh");
  }
  storageChanged();
}

}  // namespace kept_file
