// Puzzles beyond the bank, natively: a fresh puzzle of each level (one seed after another, so
// the figure is the mean over many seeds), the day's puzzle, and the check and grade of an
// entered puzzle.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "logic/FreshPuzzles.h"
#include "logic/Grid81.h"

namespace {

using namespace sudoku::logic;

void BM_FreshPuzzle(benchmark::State& state) {
  const auto level = static_cast<Level>(state.range(0));
  std::uint64_t seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(makeLevelPuzzle(level, seed++));
}
BENCHMARK(BM_FreshPuzzle)->ArgName("level")->DenseRange(0, kLevelCount - 1)->Unit(benchmark::kMillisecond);

void BM_DailyPuzzle(benchmark::State& state) {
  int day = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(makeDailyPuzzle(Date{2027, 1, day}));
    day = day % 28 + 1;
  }
}
BENCHMARK(BM_DailyPuzzle)->Unit(benchmark::kMillisecond);

// The bank's Very Hard 1 (an alternating chain) and a puzzle beyond the techniques.
void BM_CheckEnteredPuzzle(benchmark::State& state) {
  const char* texts[] = {"006040205050200160040005300090430020203000400000009650530000047028100000000070010",
                         "100007090030020008009600500005300900010080002600004000300000010040000007007000300"};
  const Grid81 givens = *parseGrid(texts[state.range(0)]);
  for (auto _ : state) benchmark::DoNotOptimize(checkPuzzle(givens));
}
BENCHMARK(BM_CheckEnteredPuzzle)->ArgName("beyond")->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

}  // namespace
