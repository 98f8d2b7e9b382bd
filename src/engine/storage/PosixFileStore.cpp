// Files as plain files, through POSIX calls only: no iostreams or <filesystem>, which cost the
// web download a fifth of its size wherever this store is linked.
#ifndef __EMSCRIPTEN__

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/Storage.h"

namespace engine {

namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";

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

  // The text goes to "<path>.tmp" in the same directory, is pushed to the disk and renamed over
  // `path`; then the directory is synced so that the rename itself survives a power cut. A
  // rename within one directory replaces the old file in one step, so whenever the program
  // stops, `path` is the old file or the whole new one.
  bool write(const std::string& path, std::string_view text, std::string* why) override {
    const std::string temporary = path + std::string(kTemporarySuffix);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
      say(why, "cannot create", temporary);
      return false;
    }
    if (!writeAll(fd, text)) return fail(fd, temporary, "cannot write", why);
    if (!synced(fd)) return fail(fd, temporary, "cannot flush", why);
    if (::close(fd) != 0) return fail(-1, temporary, "cannot close", why);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) return fail(-1, temporary, "cannot rename", why);
    const int dir = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      // The new file is in place whatever this says; only a power cut right now could undo it.
      ::fsync(dir);
      ::close(dir);
    }
    return true;
  }

  bool remove(const std::string& path, std::string* why) override {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    say(why, "cannot delete", path);
    return false;
  }

  bool rename(const std::string& from, const std::string& to, std::string* why) override {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    say(why, "cannot move to", to);
    return false;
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

  void removeLeftovers(const std::string& dir) override {
    for (const std::string& name : list(dir)) {
      if (name.size() > kTemporarySuffix.size() &&
          std::string_view(name).substr(name.size() - kTemporarySuffix.size()) == kTemporarySuffix) {
        ::unlink((dir + "/" + name).c_str());
      }
    }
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

std::shared_ptr<FileStore> platformFileStore() { return std::make_shared<PosixFileStore>(); }

}  // namespace engine

#endif
