// The saved game: writing it when the game screen is left (or the app goes to the background),
// and the five reads of a continued game (time, wrong entries, board index, numbers, notes).
// The file is the worked example with notes in two cells; the "many notes" case fills all nine
// slots of every cell, the largest file the game writes. Last, the whole game screen loaded
// from the menu, as a new game and as a continued one restored from that file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessHost.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "game/events/GameEvents.h"
#include "game/settings/GameSettings.h"
#include "rules/Clock.h"
#include "save/Config.h"
#include "save/Stats.h"
#include "scenes/GameScenes.h"

namespace {

std::vector<int> digits(const char* text) {
  std::vector<int> v;
  for (const char* c = text; *c != '\0'; ++c) v.push_back(*c - '0');
  return v;
}

SudokuData::SudokuBoardData board() {
  return SudokuData::SudokuBoardData(
      std::make_shared<std::vector<int>>(
          digits("214508030300510800080009006001800600003256400006007200900700040005084002040000710")),
      std::make_shared<std::vector<int>>(
          digits("214678935369512874587439126421893657793256481856147293932761548175984362648325719")));
}

Config::GridNotes notes(bool many) {
  Config::GridNotes n;
  for (int i = 0; i < 81; ++i) {
    std::vector<std::string> slots(9, " ");
    if (many) {
      for (size_t k = 0; k < 9; ++k) slots[k] = std::string(1, static_cast<char>('1' + k));
    } else if (i == 4) {
      slots[5] = '6', slots[6] = '7';
    } else if (i == 80) {
      slots[4] = '5', slots[8] = '9';
    }
    std::string key = "square_note:";
    key += std::to_string(i);
    n.emplace_back(std::move(key), std::move(slots));
  }
  return n;
}

// An engine whose data directory is a fresh folder, with a clock to take the time from. The
// folder is on the disk, or (`in_memory`) on a memory file system, where syncing costs nothing:
// the difference is what the device charges for pushing the save to the disk.
struct World {
  explicit World(bool in_memory = false) {
    const std::filesystem::path root =
        in_memory ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    dir = root / ("sudoku-save-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine.setPersistentDataPath(dir.string());
    Config::resetPathForTests();
    engine.registerScene("GameScene", [] {
      engine::Object::create("GameSettings").add<GameSettings>();
      engine::Object& clock = engine::Object::create("Clock");
      clock.add<engine::Text>();
      clock.add<Clock>();
    });
    engine.loadScene("GameScene");
    Clock::instance->delta_time = 754.2813f;
  }
  ~World() {
    Config::resetPathForTests();
    std::filesystem::remove_all(dir);
  }
  headless::HeadlessHost host;
  engine::Engine engine{host};
  std::filesystem::path dir;
};

void BM_SaveBoardData(benchmark::State& state) {
  World world(state.range(1) != 0);
  const auto b = board();
  const auto n = notes(state.range(0) != 0);
  for (auto _ : state) Config::saveBoardData(b, "Easy", 0, 1, n);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(Config::dataFilePath())));
}
BENCHMARK(BM_SaveBoardData)
    ->ArgNames({"many_notes", "in_memory"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// A win counted in the statistics: the file read, the win counted, the file written whole. Once
// per won game; on the disk, and on a memory file system (what the write's sync costs).
void BM_StatsWin(benchmark::State& state) {
  World world(state.range(0) != 0);
  stats::Stats start;
  for (const char* level : {"Easy", "Medium", "Hard", "VeryHard"}) {
    for (int i = 0; i < 20; ++i) stats::gameDrawn(start, level), stats::gameWon(start, level, 100000 + i);
  }
  stats::save(start);
  for (auto _ : state) {
    stats::Stats s = stats::load();
    stats::gameWon(s, "Easy", 95000);
    stats::save(s);
  }
}
BENCHMARK(BM_StatsWin)->ArgName("in_memory")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The text alone, without the file.
void BM_BoardDataText(benchmark::State& state) {
  const auto b = board();
  const auto n = notes(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(Config::boardDataText("754.2813", b, "Easy", 0, 1, n));
}
BENCHMARK(BM_BoardDataText)->ArgName("many_notes")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RestoreReads(benchmark::State& state) {
  World world;
  Config::saveBoardData(board(), "Easy", 0, 1, notes(state.range(0) != 0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(Config::readGamTime());
    benchmark::DoNotOptimize(Config::errorNumber());
    benchmark::DoNotOptimize(Config::readGameBoardLevel());
    auto grid = Config::readGridData();
    benchmark::DoNotOptimize(grid);
    auto restored = Config::getGridNotes();
    benchmark::DoNotOptimize(restored);
  }
}
BENCHMARK(BM_RestoreReads)->ArgName("many_notes")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What the main menu does when it starts: is there a file, and does it read as a saved game.
void BM_ValidateDataFile(benchmark::State& state) {
  World world;
  Config::saveBoardData(board(), "Easy", 0, 1, notes(false));
  for (auto _ : state) {
    benchmark::DoNotOptimize(Config::gameDataFileExist());
    benchmark::DoNotOptimize(Config::validateDataFile());
  }
}
BENCHMARK(BM_ValidateDataFile)->Unit(benchmark::kMicrosecond);

// The game screen loaded from the menu (timed: that load alone): its 81 cells made, placed and
// filled, clock and lives started. A continued game also checks the file and reads it back:
// the time, the wrong entries, the board, the notes (each asking the board), the finished keys.
void BM_LoadGameScreen(benchmark::State& state) {
  const bool continued = state.range(0) != 0;
  const std::filesystem::path root =
      std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  const std::filesystem::path dir = root / ("sudoku-screen-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    headless::HeadlessHost host;
    engine::Engine engine{host};
    engine.setPersistentDataPath(dir.string());
    engine.seedRandom(1);
    engine.journal().setEnabled(false);
    Config::resetPathForTests();
    registerGameScenes(engine);
    engine.loadScene("MainMenu");
    const std::string saved = Config::boardDataText("754.2813", board(), "Easy", 0, 1, notes(state.range(1) != 0));
    for (auto _ : state) {
      // The last game screen leaves (and saves) and the file is put back, untimed.
      engine.loadScene("MainMenu");
      GameEvents::reclaimReplacedLists();  // what the engine does after each frame
      std::ofstream(Config::dataFilePath(), std::ios::binary | std::ios::trunc) << saved;
      GameSettings::Instance->setGameMode("Easy");
      GameSettings::Instance->setContinuePreviousGame(continued);
      engine::Log::clear();
      const auto start = std::chrono::steady_clock::now();
      engine.loadScene("GameScene");
      const auto end = std::chrono::steady_clock::now();
      state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    if (continued && GameSettings::Instance->getContinuePreviousGame() == false) state.SkipWithError("not restored");
  }
  Config::resetPathForTests();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadGameScreen)
    ->ArgNames({"continued", "many_notes"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
