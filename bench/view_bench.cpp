// What the view costs a front end on the real game screen: the changes of the whole screen as it
// loads (about 1100 objects), with and without the parts that tell front ends roles, names,
// grid places and keys, and the changes after a tap on a cell. Only the view call is timed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "HeadlessHost.h"
#include "engine/Accessible.h"
#include "engine/Engine.h"
#include "engine/View.h"
#include "game/settings/GameSettings.h"
#include "scenes/GameScenes.h"

namespace {

struct Screen {
  headless::HeadlessHost host;
  engine::Engine engine{host};
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("sudoku-view-bench-" + std::to_string(::getpid()));

  Screen() {
    std::filesystem::create_directories(dir);
    engine.setPersistentDataPath(dir.string());
    engine.seedRandom(5);
    registerGameScenes(engine);
    engine.loadScene("MainMenu");
  }
  ~Screen() {
    engine.quit();
    std::filesystem::remove_all(dir);
  }
  void load() {
    GameSettings::Instance->setGameMode("Easy");
    engine.loadScene("GameScene");
  }
};

bool isAccessPart(const engine::Component& c) {
  switch (c.viewPart()) {
    case engine::ViewPart::Access:
    case engine::ViewPart::Accessible:
    case engine::ViewPart::GridCell:
    case engine::ViewPart::KeyBinding:
      return true;
    default:
      return false;
  }
}

void stripAccessParts(engine::Engine& engine) {
  std::vector<engine::Component*> parts;
  engine.forEachObject([&](engine::Object& o) {
    for (size_t i = 0; i < o.componentCount(); ++i) {
      engine::Component* c = o.componentAt(i);
      if (c != nullptr && !c->removed() && isAccessPart(*c)) parts.push_back(c);
    }
  });
  for (engine::Component* c : parts) engine::Object::remove(*c);
}

void changesOfTheGameScreen(benchmark::State& state, bool withAccess) {
  Screen screen;
  size_t bytes = 0;
  for (auto _ : state) {
    screen.load();
    if (!withAccess) stripAccessParts(screen.engine);
    auto start = std::chrono::steady_clock::now();
    std::string changes = engine::takeChangesJson(screen.engine);
    auto end = std::chrono::steady_clock::now();
    bytes = changes.size();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_ChangesOfTheLoadedGameScreen(benchmark::State& state) { changesOfTheGameScreen(state, true); }
BENCHMARK(BM_ChangesOfTheLoadedGameScreen)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ChangesOfTheLoadedGameScreenWithoutAccessParts(benchmark::State& state) {
  changesOfTheGameScreen(state, false);
}
BENCHMARK(BM_ChangesOfTheLoadedGameScreenWithoutAccessParts)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A tap on a cell repaints the board: every fill and label, and the words of the cells change.
void BM_ChangesAfterATapOnACell(benchmark::State& state) {
  Screen screen;
  screen.load();
  engine::takeChangesJson(screen.engine);
  int cell = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    engine::Object* o = screen.engine.find("Cell" + std::to_string(cell));
    cell = (cell + 10) % 81;
    engine::Rect r = o->screenRect();
    screen.engine.tapAt(r.x, r.y);
    auto start = std::chrono::steady_clock::now();
    std::string changes = engine::takeChangesJson(screen.engine);
    auto end = std::chrono::steady_clock::now();
    bytes = changes.size();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ChangesAfterATapOnACell)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
