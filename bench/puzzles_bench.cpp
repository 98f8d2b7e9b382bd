// The exact solver on the bank and on hard puzzles, and the grader's rate.
//
// Goals: counting to two solutions takes under 5 ms for all 200 bank puzzles
// together and under 1 ms for any one of them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "logic/ExactSolver.h"
#include "logic/Grid81.h"
#include "logic/LogicalSolver.h"
#include "logic/Technique.h"
#include "puzzles/GameLevels.h"
#include "puzzles/tables/PuzzleTables.h"

namespace {

using sudoku::logic::Grid81;
using sudoku::logic::Level;

// A parsed grid with the name it is reported under; slowestOfSet puts that name in the benchmark's
// label, so it should be enough to find the puzzle again.
struct Puzzle {
  std::string name;
  Grid81 givens;
};

// With the default of -1 all levels are returned, level by level and by ascending position; a
// level index from 0 up returns that level's puzzles alone. Names count positions from 0, so a
// level's first puzzle is its key followed by " 0".
std::vector<Puzzle> bankPuzzles(int level = -1) {
  // The order must match kGameLevels, because the same index l picks the puzzles here and the key
  // for their names. A further level needs its own entry here, or the loop below would read past
  // the end of the array.
  const sudoku::tables::PuzzleRow* tables[] = {sudoku::tables::kEasyPuzzles, sudoku::tables::kMediumPuzzles,
                                               sudoku::tables::kHardPuzzles, sudoku::tables::kVeryHardPuzzles};
  std::vector<Puzzle> out;
  for (int l = 0; l < sudoku::logic::kLevelCount; ++l) {
    if (level >= 0 && l != level) continue;
    for (int pos = 0; pos < sudoku::tables::kPuzzlesPerLevel; ++pos) {
      // The parse result is dereferenced without a test, so every givens text must be one that
      // parseGrid accepts.
      out.push_back({std::string(kGameLevels[static_cast<size_t>(l)].key) + " " + std::to_string(pos),
                     *sudoku::logic::parseGrid(sudoku::tables::givensText(tables[l][pos]))});
    }
  }
  return out;
}

// Minimal puzzles that make the exact solver search hardest, found by
// `sudoku-generator --hard-set 24` (hill-climbing on the solver's guesses).
const char* const kHardSet[] = {
    "060000300308050900002030047020000004006000009030040020090007000650000010003600000",
    "000060000003005470800004020060700080040000010002300000000600008605007900000090001",
    "600902010000000020000047300000000800060030005700809006000700400200000087450010000",
    "009004100000910000000030000002000008940008000080500974800002006003000200015006040",
    "000003068900000000200009037705012300000008009040000070500600100400030000000001090",
    "030600090005700000700000030200090000040080009003200060360900504000002008050000000",
    "308000200600000080000040100102000300000500000904006500001024000000700400009360002",
    "000063000080050000005900006000830000950006000100007040009000720200000000000108090",
    "000100500020300900003027000200080006000000380078009000000000030009800600050490870",
    "000800007090000500100900026000004009200006000007000850400002700000040005051700000",
    "002900000060500002098020007000000020000005800400760000003000080004009000007400693",
    "429710000000000000060000079008401000700000000103080400000390100500000600000008007",
    "003900600006150903000060075140000050000490080000000007000000368000810000900500000",
    "000001048000000000004089000001003500030070004005000670086000705100000900020060000",
    "400000203000000000009070500600080050103400007000005600312007000000000079007100000",
    "030600200009050001010000000000200080000300040800070902087400600090006003400900008",
    "040050030001009460006000090850062010000040000090003200200005007000020000600300500",
    "000000000000700000080400017510902080207000006000070300700200090008000130450010000",
    "900120000000000002010000780007890004195007000000050000000000300701000000586004027",
    "901400080070008000026009410050000000000900307000084000004000079000000608507600003",
    "042350000000002400000009200010200907003000150050006004090000000000010080008600300",
    "107004050206900003540000900000706000600000300002000409000000604000108000000509008",
    "001000009000000420008060030800420090040000070960305000004500200000009000180000005",
    "008000900009000000000002045000209304500003000420100800002500470000000021704001030",
};

// The name is the position in kHardSet, from "hard 0" to "hard 23", so reordering the array
// changes which puzzle a reported label means.
std::vector<Puzzle> hardSet() {
  std::vector<Puzzle> out;
  int i = 0;
  for (const char* text : kHardSet) {
    out.push_back({"hard " + std::to_string(i++), *sudoku::logic::parseGrid(text)});
  }
  return out;
}

// Counting to two solutions over a whole set, once per iteration.
void countSet(benchmark::State& state, const std::vector<Puzzle>& set) {
  for (auto _ : state) {
    int total = 0;
    // The limit of 2 is enough to tell a unique puzzle from an ambiguous one: the first adds 1 to
    // the total, the second adds 2.
    for (const Puzzle& p : set) total += sudoku::logic::countSolutions(p.givens, 2);
    benchmark::DoNotOptimize(total);
  }
  // Items are the total for the run, while the counter below takes the size of one pass and lets
  // the library multiply by the iterations. For example, 200 puzzles over 1000 iterations in 2
  // seconds give 100,000 items per second and, inverted, 10 us per puzzle.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(set.size()));
  // Seconds per puzzle, printed with an SI prefix (u = microseconds).
  state.counters["per_puzzle"] = benchmark::Counter(
      static_cast<double>(set.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The slowest puzzle of a set: each is timed on its own (best of several runs,
// so one interruption does not crown a puzzle), then the slowest is measured.
void slowestOfSet(benchmark::State& state, const std::vector<Puzzle>& set) {
  // The set must not be empty, since index 0 is used below even if nothing was measured.
  std::size_t slowest = 0;
  double slowestSeconds = 0;
  for (std::size_t i = 0; i < set.size(); ++i) {
    // Larger than any real run in seconds, so the first run always replaces it.
    double best = 1e9;
    for (int run = 0; run < 20; ++run) {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(sudoku::logic::countSolutions(set[i].givens, 2));
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      best = std::min(best, took.count());
    }
    // The comparison is strict, so on a tie the earlier puzzle stays chosen.
    if (best > slowestSeconds) {
      slowestSeconds = best;
      slowest = i;
    }
  }
  // The guesses come from a separate call made before the timed loop; the timed calls pass no
  // stats, so collecting them is not part of the figure.
  sudoku::logic::SearchStats stats;
  sudoku::logic::countSolutions(set[slowest].givens, 2, nullptr, &stats);
  // Timing starts when this loop is entered, which keeps the 20 runs per puzzle above out of the
  // result.
  for (auto _ : state) {
    benchmark::DoNotOptimize(sudoku::logic::countSolutions(set[slowest].givens, 2));
  }
  state.SetLabel(set[slowest].name + ", " + std::to_string(stats.guesses) + " guesses");
}

void BM_ExactSolver_Bank200(benchmark::State& state) {
  // The library may call this function several times while it settles the iteration count; being
  // static, the bank is parsed only on the first call.
  static const std::vector<Puzzle> bank = bankPuzzles();
  countSet(state, bank);
}
BENCHMARK(BM_ExactSolver_Bank200)->Unit(benchmark::kMicrosecond);

void BM_ExactSolver_BankSlowestPuzzle(benchmark::State& state) {
  static const std::vector<Puzzle> bank = bankPuzzles();
  slowestOfSet(state, bank);
}
BENCHMARK(BM_ExactSolver_BankSlowestPuzzle)->Unit(benchmark::kMicrosecond);

void BM_ExactSolver_HardSet(benchmark::State& state) {
  static const std::vector<Puzzle> set = hardSet();
  countSet(state, set);
}
BENCHMARK(BM_ExactSolver_HardSet)->Unit(benchmark::kMicrosecond);

void BM_ExactSolver_HardSetSlowestPuzzle(benchmark::State& state) {
  static const std::vector<Puzzle> set = hardSet();
  slowestOfSet(state, set);
}
BENCHMARK(BM_ExactSolver_HardSetSlowestPuzzle)->Unit(benchmark::kMicrosecond);

// Grading one level's 50 puzzles per iteration; items per second is puzzles
// graded per second.
void BM_Grader_Level(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  // Not static, unlike the other sets: its content depends on the argument, and a static would
  // keep the first level's puzzles for all the later ones.
  const std::vector<Puzzle> puzzles = bankPuzzles(level);
  const sudoku::logic::LogicalSolver grader;
  for (auto _ : state) {
    for (const Puzzle& p : puzzles) benchmark::DoNotOptimize(grader.solve(p.givens).hardest);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(puzzles.size()));
  state.SetLabel(std::string(kGameLevels[static_cast<size_t>(level)].key));
}
// Both ends are included, giving one run for each of the four tables in bankPuzzles.
BENCHMARK(BM_Grader_Level)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// These puzzles were chosen for the exact solver's guesses, not for the techniques they need, so
// this rate is not a fifth level beside those of BM_Grader_Level.
void BM_Grader_HardSet(benchmark::State& state) {
  static const std::vector<Puzzle> set = hardSet();
  const sudoku::logic::LogicalSolver grader;
  for (auto _ : state) {
    for (const Puzzle& p : set) benchmark::DoNotOptimize(grader.solve(p.givens).hardest);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(set.size()));
}
BENCHMARK(BM_Grader_HardSet)->Unit(benchmark::kMillisecond);

}  // namespace
