// What the player's helpers add to a tap on the real game screen: every number key and eraser
// tap first keeps the board for Undo, and the keys' counts follow each entry.
//
// Goal: the tap chain stays within a few microseconds of what it costs without the helpers.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "HeadlessHost.h"
#include "board/GridSquare.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/events/GameEvents.h"
#include "game/settings/GameSettings.h"
#include "save/Config.h"
#include "scenes/GameScenes.h"

namespace {

// A note toggled on and off in one empty cell, one key tap per iteration.
void BM_NoteKeyTapOnTheGameScreen(benchmark::State& state) {
  const std::filesystem::path root =
      std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  const std::filesystem::path dir = root / ("sudoku-help-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    headless::HeadlessHost host;
    engine::Engine engine{host};
    engine.setPersistentDataPath(dir.string());
    engine.seedRandom(1);
    Config::resetPathForTests();
    registerGameScenes(engine);
    engine.loadScene("MainMenu");
    GameSettings::Instance->setGameMode("Easy");
    engine.loadScene("GameScene");
    engine::Object* cell = nullptr;
    for (int i = 0; i < 81 && cell == nullptr; ++i) {
      engine::Object* o = engine.find("Cell" + std::to_string(i));
      if (o && o->get<GridSquare>()->getNumber() == 0) cell = o;
    }
    engine.tapObject(*cell);
    engine.tapObject(*engine.find("Notes"));
    // A note that may stand: none of the cell's row, column or box holds the number.
    int number = 1;
    for (; number <= 9; ++number) {
      engine.tapObject(*engine.find("Key" + std::to_string(number)));
      if (cell->get<GridSquare>()->getSquareNotes()[static_cast<size_t>(number - 1)] != " ") break;
    }
    engine::Object& key = *engine.find("Key" + std::to_string(number));
    for (auto _ : state) {
      engine.tapObject(key);
      if ((state.iterations() & 1023) == 0) {
        state.PauseTiming();
        engine.runFrame(0.016f);  // flashes and freed lists, as between taps
        engine::Log::clear();
        state.ResumeTiming();
      }
    }
  }
  GameEvents::reclaimReplacedLists();
  Config::resetPathForTests();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_NoteKeyTapOnTheGameScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
