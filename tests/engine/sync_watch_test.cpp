// A write that reaches the disk: the file store flushes a new file before it renames it over the
// old one, and the directory after the rename (or a removal), so that neither a power cut nor a
// kill undoes a save the game was told is kept.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TestHost.h"
#include "engine/Engine.h"
#include "engine/Storage.h"
#include "engine/SyncWatch.h"

namespace fs = std::filesystem;

namespace {

bool g_watching = false;
std::vector<sync_watch::Call> g_calls;

std::string pathOfDescriptor(int fd) {
  char target[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}

// A name as the system gives it: the directory made canonical (the file itself may be gone).
std::string systemName(const char* path) {
  std::error_code error;
  const fs::path p(path);
  const fs::path dir = fs::canonical(p.parent_path().empty() ? fs::path(".") : p.parent_path(), error);
  return error ? std::string(path) : (dir / p.filename()).string();
}

void record(const char* what, std::string path, std::string to = {}) {
  if (g_watching) g_calls.push_back({what, std::move(path), std::move(to)});
}

template <class F>
F real(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

std::string directoryOf(const std::string& path) { return fs::path(path).parent_path().string(); }
std::string nameOf(const std::string& path) { return fs::path(path).filename().string(); }

}  // namespace

// The C library's calls, seen on their way: the store's own code calls these.
extern "C" {
int fsync(int fd) {
  static const auto next = real<int (*)(int)>("fsync");
  record("fsync", pathOfDescriptor(fd));
  return next(fd);
}
int fdatasync(int fd) {
  static const auto next = real<int (*)(int)>("fdatasync");
  record("fsync", pathOfDescriptor(fd));
  return next(fd);
}
int rename(const char* from, const char* to) noexcept {
  static const auto next = real<int (*)(const char*, const char*)>("rename");
  const int result = next(from, to);
  if (result == 0) record("rename", systemName(from), systemName(to));
  return result;
}
int unlink(const char* path) noexcept {
  static const auto next = real<int (*)(const char*)>("unlink");
  const int result = next(path);
  if (result == 0) record("unlink", systemName(path));
  return result;
}
}

namespace sync_watch {

void start() {
  g_calls.clear();
  g_watching = true;
}

std::vector<Call> stop() {
  g_watching = false;
  return std::move(g_calls);
}

std::string unflushed(const std::vector<Call>& calls, const std::string& dir) {
  for (size_t i = 0; i < calls.size(); ++i) {
    const Call& c = calls[i];
    const std::string& changed = c.what == "rename" ? c.to : c.path;
    if (c.what == "fsync" || directoryOf(changed) != dir) continue;
    if (c.what == "rename" && c.path.size() > 4 && c.path.compare(c.path.size() - 4, 4, ".tmp") == 0) {
      // A new file put in place: its own flush, after anything else happened to that name.
      bool flushed = false;
      for (size_t k = i; k-- > 0 && !flushed;) {
        if (calls[k].what == "fsync" && nameOf(calls[k].path) == nameOf(c.path)) flushed = true;
        if (calls[k].what != "fsync" && (calls[k].path == c.path || calls[k].to == c.path)) break;
      }
      if (!flushed) return c.path + " was renamed onto " + c.to + " without being flushed first";
    }
    bool directory_flushed = false;
    for (size_t k = i + 1; k < calls.size() && !directory_flushed; ++k) {
      directory_flushed = calls[k].what == "fsync" && calls[k].path == dir;
    }
    if (!directory_flushed) return "the directory was not flushed after the " + c.what + " of " + changed;
  }
  return "";
}

}  // namespace sync_watch

namespace {

class SyncWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("sudoku-sync-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    dir_ = fs::canonical(dir_);
    engine_.setPersistentDataPath(dir_.string());
  }
  void TearDown() override { fs::remove_all(dir_); }

  TestHost host_;

  engine::Engine engine_{host_};
  fs::path dir_;
};

}  // namespace

TEST_F(SyncWatchTest, EveryChangeTheStoreMakesIsFlushedBeforeItReturns) {
  const std::string path = engine::Storage::path("game.ini");
  struct Case {
    const char* what;
    std::function<bool()> change;
    const char* changed;  // the call that changes the directory
  } cases[] = {
      {"a first write", [&] { return engine::Storage::write(path, "first\n"); }, "rename"},
      {"a write over it", [&] { return engine::Storage::write(path, "second\n"); }, "rename"},
      {"a move to another name", [&] { return engine::Storage::rename(path, path + ".bad-1"); }, "rename"},
      {"a removal", [&] { return engine::Storage::remove(path + ".bad-1"); }, "unlink"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sync_watch::start();
    const bool done = c.change();
    const std::vector<sync_watch::Call> calls = sync_watch::stop();
    ASSERT_TRUE(done);
    EXPECT_EQ(sync_watch::unflushed(calls, dir_.string()), "");
    bool changed = false;
    for (const auto& call : calls) changed = changed || call.what == c.changed;
    EXPECT_TRUE(changed) << "the watch saw the change itself";
  }
  // And the watch itself tells a change left unflushed.
  EXPECT_NE(sync_watch::unflushed({{"rename", (dir_ / "a.tmp").string(), (dir_ / "a").string()}}, dir_.string()), "");
}
