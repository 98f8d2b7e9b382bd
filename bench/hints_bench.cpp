// The hint's answer time: the next-step query on the board where it works hardest.
//
// Goal: under one 60 Hz frame (16 ms) natively, on the hardest board of the bank. Every bank
// puzzle is walked hint by hint; the board where the answer needs the hardest technique (and,
// among those, has the most candidates left) is the one timed.

#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "help/HintBytes.h"
#include "logic/Grid81.h"
#include "puzzles/GameLevels.h"
#include "puzzles/tables/PuzzleTables.h"
#include "techniques/Pencilmarks.h"
#include "techniques/StepBytes.h"
#include "techniques/Steps.h"

namespace {

using sudoku::techniques::Pencilmarks;
using sudoku::techniques::Step;

void applyStep(Pencilmarks& m, const Step& step) {
  for (const auto& p : step.placements) m.place(p.cell, p.digit);
  for (const auto& e : step.eliminations) m.eliminate(e.cell, e.digit);
}

int candidates(const Pencilmarks& m) {
  int n = 0;
  for (std::uint16_t c : m.cand) n += std::popcount(c);
  return n;
}

struct Hardest {
  Pencilmarks board{};
  std::string name;
  int technique = -1;
  int candidates = 0;
  Pencilmarks puzzle{};  // the start of the puzzle it comes from
};

const Hardest& hardestBoard() {
  static const Hardest found = [] {
    const sudoku::tables::PuzzleRow* tables[] = {sudoku::tables::kEasyPuzzles, sudoku::tables::kMediumPuzzles,
                                                 sudoku::tables::kHardPuzzles, sudoku::tables::kVeryHardPuzzles};
    Hardest best;
    for (int l = 0; l < 4; ++l) {
      for (int pos = 0; pos < sudoku::tables::kPuzzlesPerLevel; ++pos) {
        const Pencilmarks start =
            Pencilmarks::fromDigits(*sudoku::logic::parseGrid(sudoku::tables::givensText(tables[l][pos])));
        Pencilmarks m = start;
        while (const auto step = sudoku::techniques::nextStep(m)) {
          const int t = static_cast<int>(step->technique), n = candidates(m);
          if (t > best.technique || (t == best.technique && n > best.candidates)) {
            best = {m, std::string(kGameLevels[l].key) + " " + std::to_string(pos), t, n, start};
          }
          applyStep(m, *step);
        }
      }
    }
    return best;
  }();
  return found;
}

void BM_HintOnTheHardestBoard(benchmark::State& state) {
  const Hardest& h = hardestBoard();
  state.SetLabel(h.name + ", " + std::string(techniqueName(static_cast<sudoku::techniques::Technique>(h.technique))) +
                 ", " + std::to_string(h.candidates) + " candidates");
  for (auto _ : state) {
    auto step = sudoku::techniques::nextStep(h.board);
    benchmark::DoNotOptimize(step);
  }
}
BENCHMARK(BM_HintOnTheHardestBoard)->Unit(benchmark::kMillisecond);

// The same answer as the game asks for it: the board sent as bytes, the step and its words read
// back from the reply (what the web game's hint module adds to the search is this and a copy).
void BM_HintAsBytesOnTheHardestBoard(benchmark::State& state) {
  const Hardest& h = hardestBoard();
  std::array<std::uint8_t, 81> numbers{};
  std::array<std::uint16_t, 81> candidates{};
  for (size_t i = 0; i < 81; ++i) {
    numbers[i] = h.board.value[i];
    candidates[i] = h.board.cand[i];
  }
  std::optional<Step> step;
  std::string text;
  for (auto _ : state) {
    const auto board = help::boardToBytes(numbers, candidates);
    const auto reply = sudoku::techniques::answerBoard(board.data(), board.size());
    benchmark::DoNotOptimize(help::stepFromBytes(reply, step, text));
  }
  state.SetLabel(text.substr(0, text.find(':')));
}
BENCHMARK(BM_HintAsBytesOnTheHardestBoard)->Unit(benchmark::kMillisecond);

// Every hint of that puzzle from its start to the solution, one after the other.
void BM_HintsThroughTheHardestPuzzle(benchmark::State& state) {
  const Hardest& h = hardestBoard();
  int hints = 0;
  for (auto _ : state) {
    Pencilmarks m = h.puzzle;
    hints = 0;
    while (const auto step = sudoku::techniques::nextStep(m)) {
      applyStep(m, *step);
      ++hints;
    }
  }
  state.SetLabel(h.name + ", " + std::to_string(hints) + " hints");
  state.counters["per_hint"] = benchmark::Counter(static_cast<double>(hints) * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HintsThroughTheHardestPuzzle)->Unit(benchmark::kMillisecond);

// Every hint of every bank puzzle; the slowest single answer is shown as slowest_ms.
void BM_HintsThroughTheWholeBank(benchmark::State& state) {
  const sudoku::tables::PuzzleRow* tables[] = {sudoku::tables::kEasyPuzzles, sudoku::tables::kMediumPuzzles,
                                               sudoku::tables::kHardPuzzles, sudoku::tables::kVeryHardPuzzles};
  std::vector<Pencilmarks> starts;
  for (const auto* rows : tables) {
    for (int pos = 0; pos < sudoku::tables::kPuzzlesPerLevel; ++pos) {
      starts.push_back(Pencilmarks::fromDigits(*sudoku::logic::parseGrid(sudoku::tables::givensText(rows[pos]))));
    }
  }
  double slowest = 0;
  long hints = 0;
  for (auto _ : state) {
    for (const Pencilmarks& start : starts) {
      Pencilmarks m = start;
      for (;;) {
        const auto t0 = std::chrono::steady_clock::now();
        const auto step = sudoku::techniques::nextStep(m);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - t0;
        if (took.count() > slowest) slowest = took.count();
        if (!step) break;
        applyStep(m, *step);
        ++hints;
      }
    }
  }
  state.counters["slowest_ms"] = slowest;
  state.counters["per_hint"] =
      benchmark::Counter(static_cast<double>(hints), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HintsThroughTheWholeBank)->Unit(benchmark::kMillisecond);

}  // namespace
