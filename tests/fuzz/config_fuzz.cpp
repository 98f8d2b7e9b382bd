// Fuzz target: arbitrary bytes as the saved-game file. The six readers and the damaged-file check
// must never crash, read out of bounds or hang, and whatever the check lets through must be a
// game the board can take: numbers 0-9 on 81 squares, the bank's solution, notes 1-9 on squares
// 0-80. Such a file, written again by the writer, reads back the same.
//
// Built and run by tests/fuzz/run.sh (clang's libFuzzer with address and undefined sanitizers).
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/text/NumberText.h"
#include "puzzles/SudokuEasyData.h"
#include "puzzles/SudokuHardData.h"
#include "puzzles/SudokuMediumData.h"
#include "puzzles/SudokuVeryHardData.h"
#include "save/Config.h"

namespace {

#define CHECK(condition) \
  do {                   \
    if (!(condition)) __builtin_trap(); \
  } while (0)

struct Reading {
  std::string time;  // as the writer would write it
  std::string level;
  int board_index;
  int errors;
  std::vector<int> unsolved, solved;
  Config::SquareNotes notes;  // entries with at least one note
};

Reading readAll() {
  Reading r;
  r.time = engine::formatFloat(Config::readGamTime(), engine::NumberFormat{'.', ','});
  r.level = Config::readBoardLevel();
  r.board_index = Config::readGameBoardLevel();
  r.errors = Config::errorNumber();
  const auto grid = Config::readGridData();
  CHECK(grid.unsolved_data && grid.unsolved_data->size() == 81);
  CHECK(grid.solved_data && grid.solved_data->size() == 81);
  r.unsolved = *grid.unsolved_data;
  r.solved = *grid.solved_data;
  for (auto& [square, notes] : Config::getGridNotes()) {
    for (int n : notes) CHECK(n >= 1);
    if (!notes.empty()) r.notes.emplace_back(square, notes);
  }
  return r;
}

std::vector<SudokuData::SudokuBoardData> level(const std::string& key) {
  if (key == "Easy") return SudokuEasyData::getData();
  if (key == "Medium") return SudokuMediumData::getData();
  if (key == "Hard") return SudokuHardData::getData();
  if (key == "VeryHard") return SudokuVeryHardData::getData();
  return {};
}

void put(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine* world = [] {
    auto* e = new engine::Engine();
    char dir[] = "/tmp/sudoku-fuzz-XXXXXX";
    if (::mkdtemp(dir) == nullptr) abort();
    e->setPersistentDataPath(dir);
    return e;
  }();
  (void)world;
  engine::Log::clear();

  const std::string content(reinterpret_cast<const char*>(data), size);
  // The first byte picks the device's number format, so both separators get their share.
  engine::setCurrentNumberFormat(size > 0 && (data[0] & 1) ? engine::NumberFormat{',', '.'}
                                                           : engine::NumberFormat{'.', ','});
  const std::string& path = Config::dataFilePath();
  put(path, content);

  const Reading read = readAll();
  const std::optional<std::string> why = Config::validateDataFile();
  CHECK(why == Config::validateText(content));
  if (why) return 0;

  // What the check lets through is a game the board can restore.
  const auto puzzles = level(read.level);
  CHECK(!puzzles.empty());
  CHECK(read.board_index >= 0 && static_cast<size_t>(read.board_index) < puzzles.size());
  CHECK(read.errors >= 0 && read.errors <= 3);
  CHECK(*puzzles[static_cast<size_t>(read.board_index)].solved_data == read.solved);
  for (int v : read.unsolved) CHECK(v >= 0 && v <= 9);
  const float seconds = Config::readGamTime();
  CHECK(std::isfinite(seconds) && seconds >= 0);
  for (const auto& [square, notes] : read.notes) {
    CHECK(square >= 0 && square <= 80);
    for (int n : notes) CHECK(n >= 1 && n <= 9);
  }

  // Written again by the writer, it reads back the same and still passes the check.
  Config::GridNotes slots;
  for (const auto& [square, notes] : read.notes) {
    std::vector<std::string> texts;
    for (int n : notes) texts.push_back(std::to_string(n));
    slots.emplace_back("square_note:" + std::to_string(square), texts);
  }
  const auto board = SudokuData::SudokuBoardData(std::make_shared<std::vector<int>>(read.unsolved),
                                                 std::make_shared<std::vector<int>>(read.solved));
  const std::string clock_time = engine::formatFloat(seconds);  // in the device's format, as the clock gives it
  put(path, Config::boardDataText(clock_time, board, read.level, read.board_index, read.errors, slots));
  CHECK(!Config::validateDataFile().has_value());
  const Reading again = readAll();
  CHECK(again.time == read.time && again.level == read.level && again.board_index == read.board_index &&
        again.errors == read.errors && again.unsolved == read.unsolved && again.solved == read.solved &&
        again.notes == read.notes);
  return 0;
}
