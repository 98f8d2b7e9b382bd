// The runner's file store (plain files): whole files replaced in one step, and reads that no odd thing at a
// path can block, flood or fool.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "TestHost.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Storage.h"

namespace fs = std::filesystem;
using Status = engine::FileRead::Status;

namespace {

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("sudoku-storage-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine_.setPersistentDataPath(dir_.string());
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string at(const std::string& name) const { return (dir_ / name).string(); }
  static std::string slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TestHost host_;

  engine::Engine engine_{host_};
  fs::path dir_;
};

}  // namespace

TEST_F(StorageTest, AWriteReplacesTheWholeFileAndLeavesNothingElse) {
  const std::string path = engine::Storage::path("settings.ini");
  EXPECT_EQ(path, at("settings.ini"));
  EXPECT_EQ(engine::Storage::read(path).status, Status::Missing);
  ASSERT_TRUE(engine::Storage::write(path, std::string("a longer first text\n")));
  ASSERT_TRUE(engine::Storage::write(path, std::string("b\0c", 3)));
  const engine::FileRead got = engine::Storage::read(path);
  EXPECT_EQ(got.status, Status::Read);
  EXPECT_EQ(got.text, std::string("b\0c", 3));
  EXPECT_EQ(engine::Storage::list(dir_.string()), std::vector<std::string>{"settings.ini"});
  EXPECT_TRUE(engine::Storage::remove(path));
  EXPECT_TRUE(engine::Storage::remove(path)) << "a missing file is no error";
  EXPECT_EQ(engine::Storage::kind(path), engine::FileKind::None);
}

TEST_F(StorageTest, AFailedWriteSaysWhyAndKeepsTheOldFile) {
  const std::string path = at("game.ini");
  ASSERT_TRUE(engine::Storage::write(path, "old"));
  // Nothing can be created where the new text would go: a directory with a file in it at every
  // temporary name the store may take.
  std::vector<std::string> blocked = {path + ".tmp"};
  for (int n = 1; n < 10; ++n) blocked.push_back(path + "-" + std::to_string(n) + ".tmp");
  for (const std::string& name : blocked) {
    fs::create_directory(name);
    std::ofstream(name + "/inside") << "x";
  }
  std::string why;
  EXPECT_FALSE(engine::Storage::write(path, "new", &why));
  EXPECT_NE(why.find("cannot create"), std::string::npos) << why;
  EXPECT_EQ(slurp(path), "old");
  for (const std::string& name : blocked) fs::remove_all(name);
  EXPECT_FALSE(engine::Storage::write(at("no/such/dir/game.ini"), "new", &why));
}

TEST_F(StorageTest, OnlyARegularFileWithinTheLimitIsRead) {
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
  fs::create_directory(at("folder"));
  fs::create_symlink("/dev/zero", at("zero"));
  fs::create_symlink("/dev/urandom", at("random"));
  fs::create_symlink(at("gone"), at("dangling"));
  {
    std::ofstream big(at("big"), std::ios::binary);
    big << std::string(10 * 1024 * 1024, '#');
    std::ofstream small(at("limit"), std::ios::binary);
    small << std::string(engine::kFileReadLimit, '#');
  }
  fs::create_symlink(at("limit"), at("link-to-file"));
  struct Case {
    const char* name;
    Status status;
    const char* error;
  } cases[] = {
      {"fifo", Status::NotAFile, "a FIFO"},  // opening it for reading would wait for a writer
      {"folder", Status::NotAFile, "a directory"},
      {"zero", Status::NotAFile, "a device"},  // an endless stream of zeros
      {"random", Status::NotAFile, "a device"},
      {"big", Status::TooLarge, "larger than 64 KiB"},
      {"dangling", Status::Missing, ""},
      {"limit", Status::Read, ""},
      {"link-to-file", Status::Read, ""},
  };
  for (const Case& c : cases) {
    const engine::FileRead got = engine::Storage::read(at(c.name));
    EXPECT_EQ(got.status, c.status) << c.name << ": " << got.error;
    EXPECT_NE(got.error.find(c.error), std::string::npos) << c.name << ": " << got.error;
    if (c.status == Status::Read) {
      EXPECT_EQ(got.text.size(), engine::kFileReadLimit) << c.name;
    } else {
      EXPECT_TRUE(got.text.empty()) << c.name;
    }
  }
  EXPECT_EQ(engine::Storage::kind(at("fifo")), engine::FileKind::Other);
  EXPECT_EQ(engine::Storage::kind(at("limit")), engine::FileKind::Regular);
  std::vector<std::string> names = engine::Storage::list(dir_.string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"big", "limit", "link-to-file"}));
}

TEST_F(StorageTest, WhatAStoppedWriteLeftIsClearedAtStart) {
  const std::string path = at("game.ini");
  ASSERT_TRUE(engine::Storage::write(path, "kept"));
  {
    std::ofstream(path + ".tmp") << "half a save";
    std::ofstream(at("other.tmp")) << "half of another";
  }
  TestHost nextHost;
  engine::Engine next{nextHost};
  next.setPersistentDataPath(dir_.string());
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  EXPECT_FALSE(fs::exists(at("other.tmp")));
  EXPECT_EQ(slurp(path), "kept");
}

// Whatever stands at a file's temporary name can neither block a save nor send its text
// elsewhere: it is cleared, or stepped around when it cannot be, and the log says which. A FIFO
// has a reader waiting here, so that a store that opened it would write into it rather than hang.
TEST_F(StorageTest, ALeftoverAtATemporaryNameIsClearedOrSteppedAroundWithALogLine) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* logged;
    bool stays;  // left where it is, the write going to another name
  } cases[] = {
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "a FIFO was left", false},
      {"a dangling symlink", [this](const std::string& p) { fs::create_symlink(at("elsewhere"), p); },
       "a symlink was left", false},
      {"a symlink to a file", [this](const std::string& p) { fs::create_symlink(at("victim"), p); },
       "a symlink was left", false},
      {"an empty directory", [](const std::string& p) { fs::create_directory(p); }, "a directory was left", false},
      {"a directory with a file in it",
       [](const std::string& p) {
         fs::create_directory(p);
         std::ofstream(p + "/inside") << "x";
       },
       "stepped around", true},
      {"an unreadable file",
       [](const std::string& p) {
         std::ofstream(p) << "half a save";
         ::chmod(p.c_str(), 0);
       },
       "a file was left", false},
  };
  for (const char* name : {"%5Cboard_data.ini", "sudoku-statistics.txt", "sudoku-settings.txt"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name) + ": " + c.what);
      for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
      std::ofstream(at("victim")) << "not the game's";
      const std::string path = at(name);
      ASSERT_TRUE(engine::Storage::write(path, "old\n"));
      const std::string temporary = path + ".tmp";
      c.make(temporary);
      int reader = -1;
      if (fs::is_fifo(fs::symlink_status(temporary))) reader = ::open(temporary.c_str(), O_RDONLY | O_NONBLOCK);
      engine::Log::clear();

      std::string why;
      EXPECT_TRUE(engine::Storage::write(path, "new\n", &why)) << why;
      if (reader >= 0) ::close(reader);
      const engine::FileRead got = engine::Storage::read(path);
      EXPECT_EQ(got.status, Status::Read) << got.error;
      EXPECT_EQ(got.text, "new\n");
      EXPECT_EQ(slurp(at("victim")), "not the game's") << "the text went nowhere else";
      EXPECT_FALSE(fs::exists(at("elsewhere")));
      ASSERT_EQ(engine::Log::lines().size(), 1u);
      EXPECT_NE(engine::Log::lines()[0].text.find(c.logged), std::string::npos) << engine::Log::lines()[0].text;
      EXPECT_NE(engine::Log::lines()[0].text.find(temporary), std::string::npos);
      EXPECT_EQ(fs::exists(fs::symlink_status(temporary)), c.stays);
      // Nothing else is left beside the file: the stepped-around write cleaned up after itself.
      size_t entries = 0;
      for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++entries;
      EXPECT_EQ(entries, c.stays ? 3u : 2u);

      // The next write takes the first name again wherever it can, and still succeeds.
      EXPECT_TRUE(engine::Storage::write(path, "newer\n"));
      EXPECT_EQ(slurp(path), "newer\n");
    }
  }
}

// At start, whatever a write cut short left at a temporary name is cleared: files quietly (a stop
// leaves them), anything else with a line; what cannot be cleared stays for writes to step around.
TEST_F(StorageTest, LeftoversOfAnyKindAreClearedAtStart) {
  std::ofstream(at("game.ini.tmp")) << "half a save";
  ASSERT_EQ(::mkfifo(at("stats.txt.tmp").c_str(), 0600), 0);
  fs::create_symlink(at("gone"), at("settings.txt.tmp"));
  fs::create_directory(at("empty.tmp"));
  fs::create_directory(at("full.tmp"));
  std::ofstream(at("full.tmp/inside")) << "x";
  std::ofstream(at("kept.txt")) << "not a leftover";
  engine::Log::clear();
  TestHost nextHost;
  engine::Engine next{nextHost};
  next.setPersistentDataPath(dir_.string());
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"full.tmp", "kept.txt"}));
  std::string said;
  for (const auto& line : engine::Log::lines()) said += line.text + "\n";
  EXPECT_EQ(said.find("game.ini.tmp"), std::string::npos) << said;
  for (const char* expected : {"a FIFO was left at", "a symlink was left at", "a directory was left at \"" /*empty*/,
                               "full.tmp\"; stepped around"}) {
    EXPECT_NE(said.find(expected), std::string::npos) << expected << "\n" << said;
  }
}

// A directory the game may not change: a FIFO at the temporary name cannot be cleared, and the
// write fails at once instead of waiting for a reader that never comes.
TEST_F(StorageTest, AFifoLeftInADirectoryTheGameMayNotChangeFailsTheWriteAtOnce) {
  if (::geteuid() == 0) GTEST_SKIP() << "as root every directory can be changed, so this case cannot arise";
  const std::string path = at("game.ini");
  ASSERT_TRUE(engine::Storage::write(path, "old"));
  ASSERT_EQ(::mkfifo((path + ".tmp").c_str(), 0600), 0);
  ::chmod(dir_.c_str(), 0555);
  std::string why;
  EXPECT_FALSE(engine::Storage::write(path, "new", &why));
  ::chmod(dir_.c_str(), 0755);
  EXPECT_NE(why.find("cannot create"), std::string::npos) << why;
  EXPECT_EQ(slurp(path), "old");
}
