// A small world for the saved-game tests: an engine whose data directory is a fresh folder, a
// scene with the game settings and a clock (the writer takes its time from the clock), and the
// worked example game of the "Easy" level's first puzzle.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "PosixFileStore.h"
#include "TestHost.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/Text.h"
#include "engine/text/NumberText.h"
#include "game/events/BusProbe.h"
#include "game/events/GameEvents.h"
#include "game/settings/GameSettings.h"
#include "puzzles/SudokuData.h"
#include "rules/Clock.h"
#include "save/Config.h"

namespace savekit {

// Square-index order, 0 for an empty cell.
inline std::vector<int> digits(const std::string& text) {
  std::vector<int> v;
  for (char c : text) v.push_back(c - '0');
  return v;
}

// The worked example: "Easy" puzzle 0 after 2 into cell 0, 8 into cell 5 (both right) and a
// wrong 5 into cell 3; notes 6, 7 in cell 4 and 5, 9 in cell 80.
inline const std::string kExampleCurrent =
    "214508030300510800080009006001800600003256400006007200900700040005084002040000710";
inline const std::string kExampleSolution =
    "214678935369512874587439126421893657793256481856147293932761548175984362648325719";

inline std::string commaRow(const std::string& d) {
  std::string s;
  for (char c : d) (s += c) += ',';
  return s;
}

inline const std::string kExampleFile =
    "#time:754.2813\n#level:Easy\n#errors:1\n#board_index:0\n#unsolved:" + commaRow(kExampleCurrent) +
    "\n#solved:" + commaRow(kExampleSolution) + "\n#square_note:4:6,7,\n#square_note:80:5,9,\n";

inline SudokuData::SudokuBoardData exampleBoard() {
  return SudokuData::SudokuBoardData(std::make_shared<std::vector<int>>(digits(kExampleCurrent)),
                                     std::make_shared<std::vector<int>>(digits(kExampleSolution)));
}

// One entry per cell, as the board builds it: nine slot texts, " " for an empty slot.
inline Config::GridNotes exampleNotes() {
  Config::GridNotes notes;
  for (int i = 0; i < 81; ++i) {
    std::vector<std::string> slots(9, " ");
    if (i == 4) slots[5] = "6", slots[6] = "7";
    if (i == 80) slots[4] = "5", slots[8] = "9";
    notes.emplace_back("square_note:" + std::to_string(i), slots);
  }
  return notes;
}

// A whole file, as bytes; empty when there is none.
inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
// Replaces a file with `content`, as bytes.
inline void writeFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

// The platform's own store, watched: it counts the writes and removals that reach it, by file
// name, and can fail the reads of chosen names as a store fails for a file it may not read (the
// way that also holds for a test run as root, who may read a file of mode 000), or their writes
// as a full disk would.
class WatchedStore : public engine::FileStore {
 public:
  std::map<std::string, int> writes, removes;
  std::set<std::string> unreadable, unwritable;
  bool renames_fail = false;

  int allWrites() const {
    int n = 0;
    for (const auto& [name, count] : writes) n += count;
    return n;
  }

  engine::FileRead read(const std::string& path, size_t limit) override {
    if (unreadable.contains(nameOf(path))) {
      engine::FileRead failed;
      failed.status = engine::FileRead::Status::Failed;
      failed.error = "Permission denied";
      return failed;
    }
    return inner_->read(path, limit);
  }
  bool write(const std::string& path, std::string_view text, std::string* why) override {
    ++writes[nameOf(path)];
    if (unwritable.contains(nameOf(path))) {
      if (why != nullptr) *why = "cannot create \"" + path + ".tmp\": No space left on device";
      return false;
    }
    return inner_->write(path, text, why);
  }
  bool remove(const std::string& path, std::string* why) override {
    ++removes[nameOf(path)];
    return inner_->remove(path, why);
  }
  bool rename(const std::string& from, const std::string& to, std::string* why) override {
    if (renames_fail) {
      if (why != nullptr) *why = "cannot move to \"" + to + "\": Permission denied";
      return false;
    }
    return inner_->rename(from, to, why);
  }
  engine::FileKind kind(const std::string& path) override { return inner_->kind(path); }
  std::vector<std::string> list(const std::string& dir) override { return inner_->list(dir); }
  void removeLeftovers(const std::string& dir) override { inner_->removeLeftovers(dir); }

 private:
  static std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }
  std::shared_ptr<engine::FileStore> inner_ = headless::posixFileStore();
};

// The newest copy of `name` moved aside in `dir` ("<name>.bad-<stamp>-<count>"); empty when none.
inline std::filesystem::path newestAside(const std::filesystem::path& dir, const std::string& name) {
  std::filesystem::path newest;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string file = entry.path().filename().string();
    if (file.rfind(name + ".bad-", 0) == 0 && (newest.empty() || entry.path() > newest)) newest = entry.path();
  }
  return newest;
}

class SaveWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    bus_probe::clearAll();
    engine::Log::clear();
    format_ = engine::currentNumberFormat();
    dir_ = std::filesystem::temp_directory_path() / ("sudoku-save-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine.setPersistentDataPath(dir_.string());
    engine.setStorageListener([this] { ++storage_changes_; });
    Config::resetPathForTests();
  }
  void TearDown() override {
    engine::setCurrentNumberFormat(format_);
    bus_probe::clearAll();
    std::filesystem::remove_all(dir_);
    Config::resetPathForTests();
  }

  // A game screen with just the settings and a clock that has run for `seconds`.
  void startClock(float seconds) {
    engine.registerScene("GameScene", [] {
      engine::Object::create("GameSettings").add<GameSettings>();
      engine::Object& clock = engine::Object::create("Clock");
      clock.add<engine::Text>();
      clock.add<Clock>();
    });
    engine.loadScene("GameScene");
    Clock::instance->delta_time = seconds;
  }

  std::string file() const { return (dir_ / "%5Cboard_data.ini").string(); }
  bool exists(const std::string& p) const { return std::filesystem::exists(p); }
  static std::string slurp(const std::string& p) { return readFile(p); }
  static void put(const std::string& p, const std::string& content) { writeFile(p, content); }

  TestHost host;

  engine::Engine engine{host};
  std::filesystem::path dir_;
  int storage_changes_ = 0;
  engine::NumberFormat format_;
};

}  // namespace savekit
