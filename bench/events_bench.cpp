#include <benchmark/benchmark.h>

#include <array>

#include "game/events/GameEvents.h"

namespace {

// Shaped like a cell: every cell hears every number key, only the selected
// one acts.
class Cell {
 public:
  void enable() {
    GameEvents::OnUpdateSquareNumber.subscribe(GameEvents::UpdateSquareNumber::bind<&Cell::onSetNumber>(this));
  }
  void disable() {
    GameEvents::OnUpdateSquareNumber.unsubscribe(GameEvents::UpdateSquareNumber::bind<&Cell::onSetNumber>(this));
  }
  bool selected = false;
  int number = 0;

 private:
  void onSetNumber(int n) {
    if (selected) number = n;
  }
};

constexpr int kCells = 81;

void BM_RaiseUpdateSquareNumberTo81(benchmark::State& state) {
  std::array<Cell, kCells> cells;
  cells[40].selected = true;
  for (Cell& c : cells) c.enable();
  int n = 0;
  for (auto _ : state) {
    GameEvents::UpdateSquareNumberMethod(n % 9 + 1);
    ++n;
    benchmark::DoNotOptimize(cells[40].number);
  }
  for (Cell& c : cells) c.disable();
  GameEvents::reclaimReplacedLists();
}
BENCHMARK(BM_RaiseUpdateSquareNumberTo81);

// A whole board being enabled and then disabled, in the cells' order, and the replaced lists
// freed as the engine does after a frame.
void BM_Subscribe81ThenUnsubscribe81(benchmark::State& state) {
  std::array<Cell, kCells> cells;
  for (auto _ : state) {
    for (Cell& c : cells) c.enable();
    for (Cell& c : cells) c.disable();
    GameEvents::reclaimReplacedLists();
  }
}
BENCHMARK(BM_Subscribe81ThenUnsubscribe81);

}  // namespace
