// The engine's file store: whole files replaced in one step, and reads that no odd thing at a
// path can block, flood or fool.
#include "engine/Storage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Engine.h"

namespace fs = std::filesystem;
using Status = engine::FileRead::Status;

namespace {

// Runs every test here against a fresh directory of its own, with an engine pointed at it, so no
// file passes from one test to the next.
class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test binaries that run at the same time apart, and the test name
    // separates the tests within one process.
    dir_ = fs::temp_directory_path() / ("sudoku-storage-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a run that ended before TearDown may have left a directory of
    // this very name.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine_.setPersistentDataPath(dir_.string());
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string at(const std::string& name) const { return (dir_ / name).string(); }
  // Reads through the standard library rather than Storage::read, so a check on what was written
  // does not lean on the code under test. A file that cannot be opened gives an empty string.
  static std::string slurp(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  engine::Engine engine_;
  fs::path dir_;
};

}  // namespace

TEST_F(StorageTest, AWriteReplacesTheWholeFileAndLeavesNothingElse) {
  const std::string path = engine::Storage::path("settings.ini");
  EXPECT_EQ(path, at("settings.ini"));
  EXPECT_EQ(engine::Storage::read(path).status, Status::Missing);
  ASSERT_TRUE(engine::Storage::write(path, std::string("a longer first text\n")));
  // The second text is shorter than the first, 3 bytes after 20, so a write that did not replace
  // the whole file would leave a tail. The explicit length keeps the zero byte, where a plain
  // literal would end at "b".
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
  // A directory standing in the way makes the creation fail even for root, whom permission bits
  // would not stop.
  fs::create_directory(path + ".tmp");  // nothing can be created where the new text would go
  std::string why;
  EXPECT_FALSE(engine::Storage::write(path, "new", &why));
  EXPECT_NE(why.find("cannot create"), std::string::npos) << why;
  EXPECT_EQ(slurp(path), "old");
  fs::remove(path + ".tmp");
  EXPECT_FALSE(engine::Storage::write(at("no/such/dir/game.ini"), "new", &why));
}

TEST_F(StorageTest, OnlyARegularFileWithinTheLimitIsRead) {
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
  fs::create_directory(at("folder"));
  // Links reach the devices without the privileges that making device nodes would need, and show
  // that the type of the target is what counts.
  fs::create_symlink("/dev/zero", at("zero"));
  fs::create_symlink("/dev/urandom", at("random"));
  fs::create_symlink(at("gone"), at("dangling"));
  {
    std::ofstream big(at("big"), std::ios::binary);
    big << std::string(10 * 1024 * 1024, '#');
    std::ofstream small(at("limit"), std::ios::binary);
    // Exactly kFileReadLimit bytes, which must still be read: the limit is inclusive. The inner
    // block closes both streams, so all bytes are in the files before the reads begin.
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
    // The expected error is only a part of the message. For the rows with "" this check holds
    // whatever the message is, since an empty text is found at position 0.
    EXPECT_NE(got.error.find(c.error), std::string::npos) << c.name << ": " << got.error;
    if (c.status == Status::Read) {
      EXPECT_EQ(got.text.size(), engine::kFileReadLimit) << c.name;
    } else {
      EXPECT_TRUE(got.text.empty()) << c.name;
    }
  }
  EXPECT_EQ(engine::Storage::kind(at("fifo")), engine::FileKind::Other);
  EXPECT_EQ(engine::Storage::kind(at("limit")), engine::FileKind::Regular);
  // The order of the listing is not part of what is tested, hence the sort. "big" is listed
  // although read refuses it, and a link counts when it leads to a regular file.
  std::vector<std::string> names = engine::Storage::list(dir_.string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"big", "limit", "link-to-file"}));
}

TEST_F(StorageTest, WhatAStoppedWriteLeftIsClearedAtStart) {
  const std::string path = at("game.ini");
  ASSERT_TRUE(engine::Storage::write(path, "kept"));
  {
    std::ofstream(path + ".tmp") << "half a save";
    // No "other" file exists beside this one, so the clearing cannot depend on finding the file a
    // save was meant for.
    std::ofstream(at("other.tmp")) << "half of another";
  }
  engine::Engine next;
  // Setting the path is the step that clears the leftovers; the finished game.ini must survive it.
  next.setPersistentDataPath(dir_.string());
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  EXPECT_FALSE(fs::exists(at("other.tmp")));
  EXPECT_EQ(slurp(path), "kept");
}
