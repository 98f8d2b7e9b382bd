// Fuzz target: arbitrary bytes as the saved-game file. The six readers and the check for harmful
// files must never crash, read out of bounds or hang, and whatever the check lets through must be
// a game the board can take: a level and board index of the bank, numbers 0-9 on 81 squares, a
// solution of numbers 1-9, notes on squares 0-80. Such a file, written again by the writer, reads
// back the same.
//
// Then the same bytes are continued on the real game screen, as the continue control does it:
// a file the check lets through comes back as it stands (numbers, count of wrong entries, time)
// without a single failure, any other file starts a new game and is kept aside. Last,
// the game screen with its check switched off takes the bytes straight into the board's restore,
// which may report failures but must never crash.
//
// Built and run by tests/fuzz/run.sh (clang's libFuzzer with address and undefined sanitizers).
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HeadlessHost.h"
#include "board/GridSquare.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/text/NumberText.h"
#include "game/settings/GameSettings.h"
#include "puzzles/SudokuEasyData.h"
#include "puzzles/SudokuHardData.h"
#include "puzzles/SudokuMediumData.h"
#include "puzzles/SudokuVeryHardData.h"
#include "rules/Clock.h"
#include "rules/Lives.h"
#include "save/Config.h"
#include "scenes/GameScenes.h"
#include "scenes/GameScreen.h"

namespace {

#define CHECK(condition)                \
  do {                                  \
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

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The newest file the check kept aside (their names sort by the time they were moved).
std::string newestAside() {
  const std::string& path = Config::dataFilePath();
  const std::filesystem::path dir = std::filesystem::path(path).parent_path();
  std::string newest;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("%5Cboard_data.ini.bad-", 0) == 0 && entry.path().string() > newest) newest = entry.path().string();
  }
  return newest;
}

constexpr float kFrame = 1.0f / 60;

// The game with both scenes, plus the game screen without its saved-game check. Its data lives
// in memory where the system has a memory file system: every scene left writes a save.
engine::Engine& world() {
  static engine::Engine* e = [] {
    auto* w = new engine::Engine(*new headless::HeadlessHost());
    char dir[] = "/dev/shm/sudoku-fuzz-XXXXXX";
    char fallback[] = "/tmp/sudoku-fuzz-XXXXXX";
    const char* made = ::mkdtemp(dir);
    if (made == nullptr) made = ::mkdtemp(fallback);
    if (made == nullptr) abort();
    w->setPersistentDataPath(made);
    static std::string data_dir = made;
    std::atexit([] { std::filesystem::remove_all(data_dir); });
    registerGameScenes(*w);
    w->registerScene("UncheckedGame", [w] {
      scenes::buildGameScene();
      w->find("SavedGameCheck")->setActive(false);
    });
    // The settings survive from here on, as in the game.
    w->loadScene("MainMenu");
    // Nothing here takes the front ends' change journal; it would only grow.
    w->journal().setEnabled(false);
    return w;
  }();
  return *e;
}

// The bytes as the saved game, the continue flag set, the scene loaded and one frame run. With
// `as_the_control_does`, the level is first set from the file, as the continue control does on
// the menu (only there: a board leaving with no level set would rightly complain).
void continueOn(const std::string& scene, const std::string& content, bool as_the_control_does) {
  const std::string& path = Config::dataFilePath();
  put(path, content);
  GameSettings& settings = *GameSettings::Instance;
  if (as_the_control_does) settings.setGameMode(Config::readBoardLevel());
  settings.setContinuePreviousGame(true);
  settings.setPause(false);
  engine::Log::clear();
  world().loadScene(scene);
  world().runFrame(kFrame);
}

// Nothing when the check lets the bytes through; the readers' view of them is left in `read`.
std::optional<std::string> checkReaders(const std::string& content, Reading& read);

void checkContinue(const std::string& content, const std::optional<std::string>& why, const Reading& read) {
  engine::Engine& w = world();
  const std::string& path = Config::dataFilePath();
  put(path, content);
  const float saved_time = Config::readGamTime();
  continueOn("GameScene", content, true);
  CHECK(w.activeSceneName() == "GameScene");
  for (const auto& line : engine::Log::lines()) CHECK(line.level != engine::LogLevel::Error);
  CHECK(w.find("Board")->childCount() == 81);
  if (why) {
    // A new game instead (which may have been saved already), and the player's file kept aside.
    CHECK(!GameSettings::Instance->getContinuePreviousGame());
    CHECK(!Config::gameDataFileExist() || !Config::validateDataFile().has_value());
    CHECK(slurp(newestAside()) == content);
    CHECK(Lives::instance->error_number_ == 0);
    CHECK(Clock::instance->delta_time == kFrame);
  } else {
    CHECK(GameSettings::Instance->getContinuePreviousGame());
    CHECK(Lives::instance->error_number_ == read.errors);
    CHECK(Clock::instance->delta_time == saved_time + kFrame);
    for (int i = 0; i < 81; ++i) {
      CHECK(w.find("Cell" + std::to_string(i))->get<GridSquare>()->getNumber() ==
            read.unsolved[static_cast<size_t>(i)]);
    }
  }

  // Straight into the board, with the level the check settled on: failures are reported,
  // nothing breaks. Then back to the menu, where the next input starts.
  continueOn("UncheckedGame", content, false);
  CHECK(w.activeSceneName() == "UncheckedGame");
  w.loadScene("MainMenu");
  w.clearPlayedSounds();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  world();
  engine::Log::clear();

  const std::string content(reinterpret_cast<const char*>(data), size);
  // The first byte picks the device's number format, so both separators get their share.
  engine::setCurrentNumberFormat(size > 0 && (data[0] & 1) ? engine::NumberFormat{',', '.'}
                                                           : engine::NumberFormat{'.', ','});
  Reading read;
  const std::optional<std::string> why = checkReaders(content, read);
  checkContinue(content, why, read);
  return 0;
}

namespace {

std::optional<std::string> checkReaders(const std::string& content, Reading& read) {
  const std::string& path = Config::dataFilePath();
  put(path, content);

  read = readAll();
  const std::optional<std::string> why = Config::validateDataFile();
  CHECK(why == Config::validateText(content));
  if (why) return why;

  // What the check lets through is a game the board can restore: a bank puzzle by level and
  // index, or a puzzle of its own whose givens stand on the board and match the solution.
  const auto puzzles = level(read.level);
  CHECK(!puzzles.empty());
  const std::optional<OwnPuzzle> own = Config::readOwnPuzzle();
  if (own) {
    CHECK(read.board_index == -1);
    CHECK(own->givens.size() == 81 && own->solution == read.solved);
    for (size_t i = 0; i < own->givens.size(); ++i) {
      CHECK(own->givens[i] == 0 || (own->givens[i] == read.solved[i] && own->givens[i] == read.unsolved[i]));
    }
  } else {
    CHECK(read.board_index >= 0 && static_cast<size_t>(read.board_index) < puzzles.size());
  }
  CHECK(read.errors >= 0);
  for (int v : read.unsolved) CHECK(v >= 0 && v <= 9);
  for (int v : read.solved) CHECK(v >= 1 && v <= 9);
  const float seconds = Config::readGamTime();
  CHECK(std::isfinite(seconds));
  for (const auto& [square, notes] : read.notes) {
    CHECK(square >= 0 && square <= 80);
    for (int n : notes) CHECK(n >= 1);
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
  put(path, Config::boardDataText(clock_time, board, read.level, read.board_index, read.errors, slots,
                                  own ? &*own : nullptr));
  CHECK(!Config::validateDataFile().has_value());
  const Reading again = readAll();
  CHECK(again.time == read.time && again.level == read.level && again.board_index == read.board_index &&
        again.errors == read.errors && again.unsolved == read.unsolved && again.solved == read.solved &&
        again.notes == read.notes);
  return std::nullopt;
}

}  // namespace
