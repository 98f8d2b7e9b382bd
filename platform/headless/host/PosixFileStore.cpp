// Files as plain files, through POSIX calls only: no iostreams or <filesystem>, which cost the
// web download a fifth of its size wherever this store is linked.
#include "PosixFileStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/Log.h"

namespace headless {

namespace {

using engine::FileKind;
using engine::FileRead;
using engine::FileStore;
namespace Log = engine::Log;

constexpr std::string_view kTemporarySuffix = ".tmp";
// "<path>.tmp" first; should something that cannot be cleared stand there (a directory with
// files in it), "<path>-1.tmp" and so on.
constexpr int kTemporaryNames = 4;

void say(std::string* why, const std::string& what, const std::string& path) {
  if (why != nullptr) *why = what + " \"" + path + "\": " + std::strerror(errno);
}

const char* kindName(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

bool writeAll(int fd, std::string_view text) {
  const char* data = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

// Some file systems cannot sync at all; on those the rename still keeps the file whole.
bool synced(int fd) { return ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP; }

std::string directoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Pushes a change of the directory's entries (a rename, a removal) to the disk, so that it too
// survives a power cut. The change itself is made whatever this says.
void syncDirectoryOf(const std::string& path) {
  const int dir = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

bool endsWithTemporarySuffix(std::string_view name) {
  return name.size() > kTemporarySuffix.size() &&
         name.substr(name.size() - kTemporarySuffix.size()) == kTemporarySuffix;
}

std::string temporaryName(const std::string& path, int n) {
  return n == 0 ? path + std::string(kTemporarySuffix) : path + "-" + std::to_string(n) + std::string(kTemporarySuffix);
}

const char* leftoverName(mode_t mode) {
  if (S_ISREG(mode)) return "a file";
  if (S_ISLNK(mode)) return "a symlink";
  return kindName(mode);
}

// Clears what stands at a temporary path, never following it: a file, a FIFO, a symlink (not
// what it points to), an empty directory. False when it stays (a directory with files in it,
// a directory the game may not change), and then the next name is taken instead.
bool clearLeftover(const std::string& temporary, bool log_files) {
  struct stat status {};
  if (::lstat(temporary.c_str(), &status) != 0) return errno == ENOENT;
  const bool cleared = S_ISDIR(status.st_mode) ? ::rmdir(temporary.c_str()) == 0 : ::unlink(temporary.c_str()) == 0;
  // A file is what a write cut short by a stop leaves; anything else was put there by something
  // other than the game, and is worth a line.
  if (log_files || !S_ISREG(status.st_mode)) {
    Log::info(std::string("Storage: ") + leftoverName(status.st_mode) + " was left at \"" + temporary + "\"; " +
              (cleared ? std::string("cleared") : std::string("stepped around (") + std::strerror(errno) + ")"));
  }
  return cleared;
}

// The new text's own file: created here and now, or nothing. Exclusive, so that nothing already
// at the name (a FIFO that would block the open for ever, a symlink that would send the text
// elsewhere) is ever opened; non-blocking, so that not even a race can make the open wait.
int createTemporary(const std::string& path, std::string& temporary, std::string* why) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  for (int n = 0; n < kTemporaryNames; ++n) {
    temporary = temporaryName(path, n);
    int fd = ::open(temporary.c_str(), kFlags, 0644);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
    if (!clearLeftover(temporary, true)) continue;
    fd = ::open(temporary.c_str(), kFlags, 0644);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  if (errno == EEXIST) errno = EBUSY;  // every name taken by something that stays
  say(why, "cannot create", temporary);
  return -1;
}

class PosixFileStore final : public FileStore {
 public:
  FileRead read(const std::string& path, size_t limit) override {
    FileRead result;
    // The type is looked at before opening: opening a device may already do something.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
      result.status = errno == ENOENT || errno == ENOTDIR ? FileRead::Status::Missing : FileRead::Status::Failed;
      result.error = std::strerror(errno);
      return result;
    }
    if (!S_ISREG(status.st_mode)) return notAFile(status.st_mode);
    // Non-blocking, and checked again once open: the path may have changed in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      result.status = errno == ENOENT ? FileRead::Status::Missing : FileRead::Status::Failed;
      result.error = std::strerror(errno);
      return result;
    }
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
      ::close(fd);
      return notAFile(status.st_mode);
    }
    if (static_cast<unsigned long long>(status.st_size) > limit) {
      ::close(fd);
      return tooLarge(limit);
    }
    // One byte past the limit tells a file that grew since the fstat.
    result.text.resize(limit + 1);
    size_t got = 0;
    while (got < result.text.size()) {
      const ssize_t n = ::read(fd, result.text.data() + got, result.text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result.status = FileRead::Status::Failed;
        result.error = std::strerror(errno);
        result.text.clear();
        ::close(fd);
        return result;
      }
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got > limit) return tooLarge(limit);
    result.text.resize(got);
    result.status = FileRead::Status::Read;
    return result;
  }

  // The text goes to a file of its own beside `path` ("<path>.tmp"), is pushed to the disk and
  // renamed over `path`; then the directory is synced so that the rename itself survives a power
  // cut. A rename within one directory replaces the old file in one step, so whenever the program
  // stops, `path` is the old file or the whole new one.
  bool write(const std::string& path, std::string_view text, std::string* why) override {
    std::string temporary;
    const int fd = createTemporary(path, temporary, why);
    if (fd < 0) return false;
    if (!writeAll(fd, text)) return fail(fd, temporary, "cannot write", why);
    if (!synced(fd)) return fail(fd, temporary, "cannot flush", why);
    if (::close(fd) != 0) return fail(-1, temporary, "cannot close", why);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) return fail(-1, temporary, "cannot rename", why);
    syncDirectoryOf(path);
    return true;
  }

  // Durable like a write: once this returns, the file stays gone whenever the program stops.
  bool remove(const std::string& path, std::string* why) override {
    if (::unlink(path.c_str()) != 0) {
      if (errno == ENOENT) return true;
      say(why, "cannot delete", path);
      return false;
    }
    syncDirectoryOf(path);
    return true;
  }

  bool rename(const std::string& from, const std::string& to, std::string* why) override {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
      say(why, "cannot move to", to);
      return false;
    }
    syncDirectoryOf(to);
    return true;
  }

  FileKind kind(const std::string& path) override {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return FileKind::None;
    return S_ISREG(status.st_mode) ? FileKind::Regular : FileKind::Other;
  }

  std::vector<std::string> list(const std::string& dir) override {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return names;
    while (const dirent* entry = ::readdir(d)) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      if (kind(dir + "/" + name) == FileKind::Regular) names.push_back(name);
    }
    ::closedir(d);
    return names;
  }

  // Whatever kind of thing stands at a temporary name is cleared (a file quietly: a stopped
  // write leaves one), or left and stepped around by the next write.
  void removeLeftovers(const std::string& dir) override {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return;
    while (const dirent* entry = ::readdir(d)) {
      if (endsWithTemporarySuffix(entry->d_name)) names.emplace_back(entry->d_name);
    }
    ::closedir(d);
    for (const std::string& name : names) clearLeftover(dir + "/" + name, false);
  }

 private:
  static FileRead notAFile(mode_t mode) {
    FileRead result;
    result.status = FileRead::Status::NotAFile;
    result.error = std::string("it is ") + kindName(mode);
    return result;
  }
  static FileRead tooLarge(size_t limit) {
    FileRead result;
    result.status = FileRead::Status::TooLarge;
    result.error = "it is larger than " + std::to_string(limit / 1024) + " KiB";
    return result;
  }
  static bool fail(int fd, const std::string& temporary, const char* what, std::string* why) {
    say(why, what, temporary);
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  }
};

}  // namespace

std::shared_ptr<FileStore> posixFileStore() { return std::make_shared<PosixFileStore>(); }

}  // namespace headless
