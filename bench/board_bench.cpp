// The board's two costly moments: one correct entry from the tap on a cell to the key's question,
// and building the board when the game scene loads.
//
// The scene is the minimal game scene (settings, bank, geometry, a level label, a cell template
// under an inactive holder, the board). The number key is simulated as the key does it: the
// entry, then its question. An entry is timed by hand around the tap and the key, so that the
// fresh board needed every few dozen entries stays out of the figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "HeadlessHost.h"
#include "board/Grid.h"
#include "board/GridSquare.h"
#include "board/LineIndicator.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "game/events/GameEvents.h"
#include "game/settings/GameSettings.h"
#include "puzzles/SudokuData.h"

namespace {

using engine::Object;

constexpr float kCell = 106;

void buildGameScene(bool with_board) {
  Object::create("Settings").add<GameSettings>();
  Object::create("Bank").add<SudokuData>();
  Object::create("Geometry").add<LineIndicator>();
  auto& difficulty = Object::create("Difficulty").add<engine::Text>();
  if (!with_board) return;

  Object& holder = Object::create("Templates");
  holder.setActive(false);
  Object& cell = Object::create("CellTemplate", &holder);
  cell.setRectSize(kCell, kCell);
  cell.add<engine::Image>();
  auto& square = cell.add<GridSquare>();
  Object& number = Object::create("NumberText", &cell);
  number.setRectSize(kCell, kCell);
  number.add<engine::Text>().setText(" ");
  square.number_text = &number;
  for (int k = 1; k <= 9; ++k) {
    Object& note = Object::create("Note" + std::to_string(k), &cell);
    note.setRectSize(34, 34);
    note.setLocalPosition({((k - 1) % 3 - 1) * 34.0f, (1 - (k - 1) / 3) * 34.0f, 0});
    note.add<engine::Text>().setText(" ");
    square.note_numbers.emplace_back(&note);
  }

  Object& board = Object::create("Board");
  auto& grid = board.add<Grid>();
  grid.columns = 9;
  grid.rows = 9;
  grid.squares_gap = 10;
  grid.square_scale = 1;
  grid.every_square_offset = 4;
  grid.start_position = {-450, 450};
  grid.grid_square = &cell;
  grid.line_highlight_color = {0.75f, 0.85f, 1, 1};
  grid.difficultyText = &difficulty;
}

struct World {
  headless::HeadlessHost host;
  engine::Engine engine{host};

  explicit World(bool with_board = true) {
    engine.seedRandom(1);
    engine.registerScene("Menu", [] { Object::create("Settings").add<GameSettings>(); });
    engine.registerScene("Game", [with_board] { buildGameScene(with_board); });
    engine.loadScene("Menu");
    GameSettings::Instance->setGameMode("Easy");
  }
  ~World() {
    engine.quit();
    GameEvents::reclaimReplacedLists();
    engine::Log::clear();
  }
  // What a front end and the engine do once per frame anyway; without it the journal, the log
  // and the bus's replaced lists would grow.
  void drain() {
    engine.journal().take();
    engine::Log::clear();
    GameEvents::reclaimReplacedLists();
  }
};

// One correct entry: the tap (selection and the repaint of all 81 fills and labels), then the
// key: note pruning and same-number labels, the cell's own update, the win test and the group
// checks (a completed row, column or box starts its flash), and the key's IsNumberFinished.
void correctEntries(benchmark::State& state, bool by_position) {
  World world;
  std::vector<Object*> open;
  std::vector<int> solution;
  auto newBoard = [&] {
    world.engine.loadScene("Game");
    world.drain();
    open.clear();
    solution.clear();
    Object& board = *world.engine.find("Board");
    for (int i = 0; i < 81; ++i) {
      Object& cell = *board.findChild("Cell" + std::to_string(i));
      GridSquare& square = *cell.get<GridSquare>();
      if (square.getNumber() == 0) {
        open.push_back(&cell);
        solution.push_back(square.getCorrectNumber());
      }
    }
  };
  newBoard();
  size_t next = 0;
  for (auto _ : state) {
    // A board runs out of open cells every few dozen entries; the new one is not timed.
    if (next == open.size()) {
      newBoard();
      next = 0;
    }
    Object& target = *open[next];
    const auto start = std::chrono::steady_clock::now();
    if (by_position) {
      engine::Rect r = target.screenRect();
      world.engine.tapAt(r.x, r.y);
    } else {
      world.engine.tapObject(target);
    }
    GameEvents::UpdateSquareNumberMethod(solution[next]);
    benchmark::DoNotOptimize(GameEvents::IsNumberFinishedMethod(solution[next]));
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    ++next;
    if ((next & 15) == 0) world.drain();
  }
  state.SetLabel("one tap and one key per iteration");
}

void BM_CorrectEntry(benchmark::State& state) { correctEntries(state, false); }
BENCHMARK(BM_CorrectEntry)->UseManualTime();

// The same through the hit test, as a front end delivers a tap at a point.
void BM_CorrectEntryTappedAtItsPosition(benchmark::State& state) { correctEntries(state, true); }
BENCHMARK(BM_CorrectEntryTappedAtItsPosition)->UseManualTime();

// Loading the game scene: the previous one goes, the bank is filled, 81 cells are copied,
// placed, filled and started.
void loadGameScene(benchmark::State& state, bool with_board) {
  World world(with_board);
  for (auto _ : state) {
    world.engine.loadScene("Game");
    world.drain();
  }
}

void BM_LoadGameSceneWithBoard(benchmark::State& state) { loadGameScene(state, true); }
BENCHMARK(BM_LoadGameSceneWithBoard)->Unit(benchmark::kMicrosecond);

// The same scene without the board: what the bank and the rest cost, for comparison.
void BM_LoadGameSceneWithoutBoard(benchmark::State& state) { loadGameScene(state, false); }
BENCHMARK(BM_LoadGameSceneWithoutBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
