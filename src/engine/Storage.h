// Storage: the files a game keeps between runs, in its persistent data directory.
//
// Game code reads and writes whole small files by path and never sees the platform beneath:
//
//   const std::string path = engine::Storage::path("settings.ini");
//   engine::FileRead got = engine::Storage::read(path);        // at most 64 KiB, regular files only
//   if (got.status == engine::FileRead::Status::Read) use(got.text);
//   std::string why;
//   if (!engine::Storage::write(path, text, &why)) engine::Log::info("not kept: " + why);
//
// Every write replaces the whole file in one step and is durable when it returns: whenever the
// program stops (killed, crashed, the page closed), the file holds the old text or the new text,
// never a part. A failed write leaves the old file as it was; a removal or a move is durable when
// it returns too. The store is the host's (Host.h), one per front end: natively the files are
// plain files (platform/headless/host/PosixFileStore.h): the text goes to a file created for it
// alone ("<path>.tmp", exclusively and without blocking: a FIFO, a symlink or a directory left at
// that name is cleared, or stepped around with another name, and logged), is flushed and renamed
// over the old one, and the directory is flushed; in the browser (platform/web/BrowserFileStore.h)
// each file is one entry of the page's local storage, written synchronously, and a record in
// IndexedDB, committed to disk a few milliseconds later (local storage outlives a crashed tab, the
// IndexedDB copy a killed browser; the page starts from the newer of the two).
//
// Reads never block and never run away: only a regular file is read (a directory, a FIFO, a
// device or a symlink to one reads as NotAFile), and a file beyond the limit is not read at all.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Far beyond any file a small game keeps; anything larger is not one of its files.
inline constexpr size_t kFileReadLimit = 64 * 1024;

struct FileRead {
  enum class Status {
    Read,      // `text` holds the whole file
    Missing,   // no file at the path
    NotAFile,  // something is there, but not a regular file
    TooLarge,  // a regular file larger than the limit; not read
    Failed,    // it could not be read
  };
  Status status = Status::Missing;
  std::string text;
  std::string error;  // why not, as a short phrase, when the status is not Read
};

// What a path names, without reading it.
enum class FileKind { None, Regular, Other };

// A platform's way of keeping files. Paths are full paths; errors come back as short phrases.
class FileStore {
 public:
  virtual ~FileStore() = default;
  virtual FileRead read(const std::string& path, size_t limit) = 0;
  // Replaces the file with `text` in one durable step, creating it when needed.
  virtual bool write(const std::string& path, std::string_view text, std::string* why) = 0;
  // A missing file is no error.
  virtual bool remove(const std::string& path, std::string* why) = 0;
  // Moves a file to another name in the same directory, replacing what was there.
  virtual bool rename(const std::string& from, const std::string& to, std::string* why) = 0;
  virtual FileKind kind(const std::string& path) = 0;
  // The names (not paths) of the regular files directly in `dir`, in no particular order.
  virtual std::vector<std::string> list(const std::string& dir) = 0;
  // Clears what writes cut short by a stop left behind in `dir` (called once at start).
  virtual void removeLeftovers(const std::string& dir) = 0;
};

// The store in use: the current engine's host's (so files are kept only while an engine runs).
FileStore& fileStore();

namespace Storage {
// `name` joined to the persistent data directory.
std::string path(std::string_view name);

inline FileRead read(const std::string& path, size_t limit = kFileReadLimit) { return fileStore().read(path, limit); }
inline bool write(const std::string& path, std::string_view text, std::string* why = nullptr) {
  return fileStore().write(path, text, why);
}
inline bool remove(const std::string& path, std::string* why = nullptr) { return fileStore().remove(path, why); }
inline bool rename(const std::string& from, const std::string& to, std::string* why = nullptr) {
  return fileStore().rename(from, to, why);
}
inline FileKind kind(const std::string& path) { return fileStore().kind(path); }
inline std::vector<std::string> list(const std::string& dir) { return fileStore().list(dir); }
}  // namespace Storage

}  // namespace engine
