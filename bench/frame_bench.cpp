// What an idle game costs a phone each second: one engine frame on the real game screen (about a
// thousand objects) while the clock runs, the question of when the next frame is due, and the
// changes a front end takes after it. Also the changes alone with one label changed.
//
// Goal: an idle frame touches the clock and its label, not the whole screen.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "HeadlessHost.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/View.h"
#include "game/events/GameEvents.h"
#include "game/settings/GameSettings.h"
#include "save/Config.h"
#include "scenes/GameScenes.h"

namespace {

struct GameScreen {
  headless::HeadlessHost host;
  engine::Engine engine{host};
  std::filesystem::path dir = (std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                   : std::filesystem::temp_directory_path()) /
                              ("sudoku-frame-bench-" + std::to_string(::getpid()));

  GameScreen() {
    std::filesystem::create_directories(dir);
    engine.setPersistentDataPath(dir.string());
    engine.seedRandom(3);
    Config::resetPathForTests();
    registerGameScenes(engine);
    engine.loadScene("MainMenu");
    GameSettings::Instance->setGameMode("Easy");
    engine.loadScene("GameScene");
    // The first frames start everything and show the first second; from here the screen is idle.
    for (int i = 0; i < 3; ++i) engine.runFrame(0.25f);
    engine::takeChangesJson(engine);
  }
  ~GameScreen() {
    engine.quit();
    GameEvents::reclaimReplacedLists();
    Config::resetPathForTests();
    std::filesystem::remove_all(dir);
  }
};

// One frame as the page runs it on an idle game: the frame, the next frame's time, the changes.
// With a whole second the clock's label changes; with a millisecond nothing shows.
void BM_IdleGameFrame(benchmark::State& state) {
  GameScreen screen;
  const float dt = state.range(0) != 0 ? 1.0f : 0.001f;
  size_t bytes = 0;
  for (auto _ : state) {
    screen.engine.runFrame(dt);
    benchmark::DoNotOptimize(screen.engine.secondsToNextFrame());
    std::string changes = engine::takeChangesJson(screen.engine);
    bytes = changes.size();
    if ((state.iterations() & 1023) == 0) engine::Log::clear();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_IdleGameFrame)->ArgName("clock_changes")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The changes alone, with one label of the game screen changed since the last take.
void BM_ChangesWithOneChangedLabel(benchmark::State& state) {
  GameScreen screen;
  engine::Text* label = screen.engine.find("Clock")->get<engine::Text>();
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    label->setText(std::to_string(n++ % 100));
    state.ResumeTiming();
    benchmark::DoNotOptimize(engine::takeChangesJson(screen.engine));
  }
}
BENCHMARK(BM_ChangesWithOneChangedLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
