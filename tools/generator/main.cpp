// sudoku-generator: makes the built-in puzzle tables.
//
//   sudoku-generator [--out DIR] [--seed N]
//       Makes the whole bank and writes EasyPuzzles.cpp, MediumPuzzles.cpp,
//       HardPuzzles.cpp and VeryHardPuzzles.cpp into DIR (default: the
//       source tree's src/puzzles/tables). The same seed writes the same files.
//   sudoku-generator --fixtures [--seed N]
//       Prints, for every technique, a puzzle whose grade is that technique.
//   sudoku-generator --hard-set COUNT [--seed N]
//       Prints COUNT minimal puzzles that make the exact solver search most.
//
// Each level's first puzzle is fixed by hand; the generator fills positions
// 1-49 with puzzles of 30 or 31 givens whose grade lies in the level's band.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "logic/ExactSolver.h"
#include "logic/Grid81.h"
#include "logic/LogicalSolver.h"
#include "logic/PuzzleMaker.h"
#include "logic/Random.h"
#include "logic/Technique.h"
#include "puzzles/GameLevels.h"
#include "puzzles/tables/PuzzleTables.h"

#ifndef SUDOKU_TABLES_DIR
#define SUDOKU_TABLES_DIR "src/puzzles/tables"
#endif

namespace {

using namespace sudoku::logic;

static_assert(kLevelCount == static_cast<int>(kGameLevels.size()), "the grader has a band for each game level");

std::string_view gameLevelKey(Level level) { return kGameLevels[static_cast<std::size_t>(level)].key; }

constexpr std::uint64_t kDefaultSeed = 20240917;
constexpr int kPerLevel = 50;

struct LevelPlan {
  Level level;
  const char* tableName;  // the C++ array
  const char* fileName;
  int with30;  // puzzles of 30 givens in the level, position 0 included
  int with31;
  const char* firstGivens;  // position 0, fixed
  const char* firstSolution;
  // The level's band in two halves, dealt to alternate positions so that a
  // level mixes its kinds of puzzle instead of filling up with the commonest.
  GradeBand flavours[2];
};

const LevelPlan kPlans[kLevelCount] = {
    {Level::Easy,
     "kEasyPuzzles",
     "EasyPuzzles.cpp",
     28,
     22,
     "014000030300510800080009006001800600003256400006007200900700040005084002040000710",
     "214678935369512874587439126421893657793256481856147293932761548175984362648325719",
     {{Technique::NakedSingle, Technique::NakedSingle}, {Technique::HiddenSingle, Technique::HiddenSingle}}},
    {Level::Medium,
     "kMediumPuzzles",
     "MediumPuzzles.cpp",
     37,
     13,
     "009040005254010007000005010060008000801537904000400030040100000700090546600050100",
     "179843625254619387386275419463928751821537964597461832945186273718392546632754198",
     {{Technique::Pointing, Technique::BoxLineReduction}, {Technique::NakedPair, Technique::HiddenQuad}}},
    {Level::Hard,
     "kHardPuzzles",
     "HardPuzzles.cpp",
     40,
     10,
     "080005760000107030070060005100602000507080203000503009700050040010704000052300080",
     "984235761625147938371968425139672854567489213248513679796851342813724596452396187",
     {{Technique::XWing, Technique::Jellyfish}, {Technique::XYWing, Technique::XYZWing}}},
    {Level::VeryHard,
     "kVeryHardPuzzles",
     "VeryHardPuzzles.cpp",
     35,
     15,
     "050600702600009004024100080030078040000000000060910070080006150700800003305001060",
     "851634792673289514924157386132578649597462831468913275289346157716895423345721968",
     {{Technique::SimpleColouring, Technique::XChain}, {Technique::XYChain, Technique::AlternatingChain}}},
};

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Grid81 mustParse(const char* text) {
  const auto grid = parseGrid(text);
  if (!grid) {
    std::fprintf(stderr, "not a grid: %s\n", text);
    std::exit(1);
  }
  return *grid;
}

// ---------------------------------------------------------------------------
// The bank

// Positions 1-49 of a level: how many givens each gets. The 30s and 31s are
// spread by a seeded shuffle so that position says nothing about size.
std::vector<int> givensPerPosition(const LevelPlan& plan, int firstGivens, std::uint64_t seed) {
  int with30 = plan.with30 - (firstGivens == 30);
  int with31 = plan.with31 - (firstGivens == 31);
  std::vector<int> sizes;
  sizes.insert(sizes.end(), with30, 30);
  sizes.insert(sizes.end(), with31, 31);
  Random random(mixSeed(seed, 1000 + static_cast<int>(plan.level)));
  random.shuffle(sizes.data(), static_cast<int>(sizes.size()));
  return sizes;
}

std::string tableSource(const LevelPlan& plan, const std::vector<MadePuzzle>& rows, std::uint64_t seed) {
  const GradeBand band = gradeBand(plan.level);
  std::ostringstream out;
  out << "// " << gameLevelKey(plan.level) << " puzzles, written by sudoku-generator (seed " << seed
      << "). Do not edit by hand.\n"
      << "// A saved game names its puzzle by level and position: never reorder this table.\n"
      << "//\n"
      << "// Grading scale, easiest first. A puzzle's grade is the hardest technique a\n"
      << "// player needs when always trying the easiest technique that gets further:\n";
  for (int i = 0; i < kTechniqueCount; ++i) {
    const auto t = static_cast<Technique>(i);
    out << "//   " << (i < 10 ? " " : "") << i << "  " << techniqueName(t);
    if (band.contains(t)) out << "  <- " << gameLevelKey(plan.level);
    out << "\n";
  }
  out << "// This level deals grades " << techniqueName(band.easiest) << " to " << techniqueName(band.hardest)
      << ". Position 0 is chosen by hand and keeps\n"
      << "// its grade, whatever it is.\n"
      << "//\n"
      << "// pos  givens  grade\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    char line[96];
    std::snprintf(line, sizeof line, "// %3zu  %6d  %s\n", i, countGivens(rows[i].givens),
                  std::string(techniqueName(rows[i].hardest)).c_str());
    out << line;
  }
  out << "\n#include \"puzzles/tables/PuzzleTables.h\"\n\n"
      << "namespace sudoku::tables {\n\n"
      << "const PuzzleRow " << plan.tableName << "[kPuzzlesPerLevel] = {\n";
  for (const MadePuzzle& row : rows) {
    // The digits stay readable beside the packed bytes the game reads.
    sudoku::tables::PuzzleDigits digits{};
    for (int i = 0; i < 81; ++i) {
      digits.givens[static_cast<size_t>(i)] = row.givens[static_cast<size_t>(i)];
      digits.solution[static_cast<size_t>(i)] = row.solution[static_cast<size_t>(i)];
    }
    out << "    // " << gridToString(row.givens) << "\n"
        << "    // " << gridToString(row.solution) << "\n"
        << "    {{";
    const sudoku::tables::PackedPuzzle packed = sudoku::tables::pack(digits);
    for (size_t b = 0; b < packed.size(); ++b) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "%s0x%02x", b == 0 ? "" : ", ", packed[b]);
      out << hex;
    }
    out << "},\n     \"" << techniqueName(row.hardest) << "\"},\n";
  }
  out << "};\n\n}  // namespace sudoku::tables\n";
  return out.str();
}

int makeBank(const std::string& outDir, std::uint64_t seed) {
  const auto start = std::chrono::steady_clock::now();
  const LogicalSolver grader;
  std::set<Grid81> used;
  for (const LevelPlan& plan : kPlans) used.insert(mustParse(plan.firstGivens));

  for (const LevelPlan& plan : kPlans) {
    const auto levelStart = std::chrono::steady_clock::now();
    std::vector<MadePuzzle> rows;
    MadePuzzle first{mustParse(plan.firstGivens), mustParse(plan.firstSolution), Technique::NakedSingle};
    first.hardest = grader.solve(first.givens).hardest;
    rows.push_back(first);

    const std::vector<int> sizes = givensPerPosition(plan, countGivens(first.givens), seed);
    const std::uint64_t levelSeed = mixSeed(seed, static_cast<int>(plan.level));
    std::uint64_t attempt = 0;
    for (int size : sizes) {
      const GradeBand flavour = plan.flavours[rows.size() % 2];
      for (;;) {
        Random random(mixSeed(levelSeed, attempt++));
        const auto made = makePuzzle(flavour, size, random, grader);
        if (!made || used.count(made->givens)) continue;
        used.insert(made->givens);
        rows.push_back(*made);
        break;
      }
      if (rows.size() % 10 == 0) {
        std::printf("%-8s %2zu/%d puzzles  (%llu attempts, %.1f s)\n", std::string(gameLevelKey(plan.level)).c_str(),
                    rows.size(), kPerLevel, static_cast<unsigned long long>(attempt), secondsSince(levelStart));
        std::fflush(stdout);
      }
    }

    const std::string path = outDir + "/" + plan.fileName;
    std::ofstream file(path, std::ios::binary);
    file << tableSource(plan, rows, seed);
    if (!file) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
    int grades[kTechniqueCount] = {};
    for (const MadePuzzle& row : rows) ++grades[static_cast<int>(row.hardest)];
    std::printf("  wrote %s:", path.c_str());
    for (int i = 0; i < kTechniqueCount; ++i) {
      if (grades[i]) {
        std::printf(" %s %d;", std::string(techniqueName(static_cast<Technique>(i))).c_str(), grades[i]);
      }
    }
    std::printf("\n");
  }
  std::printf("bank made in %.1f s\n", secondsSince(start));
  return 0;
}

// ---------------------------------------------------------------------------
// Fixtures for the grader's tests: one puzzle per technique.

int findFixtures(std::uint64_t seed) {
  const auto start = std::chrono::steady_clock::now();
  const LogicalSolver grader;
  std::vector<std::string> found(kTechniqueCount);
  int missing = kTechniqueCount;
  std::uint64_t grades = 0;
  for (std::uint64_t attempt = 0; missing > 0 && attempt < 200000; ++attempt) {
    Random random(mixSeed(seed, attempt));
    const Grid81 solution = randomSolution(random);
    Grid81 opened = solution;
    if (attempt % 2 == 1) {
      // A hidden quad is only ever needed in a unit with all nine cells open
      // (elsewhere the naked subset of the other cells shows first), so half
      // the samples start with one unit emptied.
      const int unit = random.below(27);
      for (int k = 0; k < 9; ++k) {
        const int r = unit < 9 ? unit : unit < 18 ? k : (unit - 18) / 3 * 3 + k / 3;
        const int c = unit < 9 ? k : unit < 18 ? unit - 9 : (unit - 18) % 3 * 3 + k % 3;
        opened[r * 9 + c] = 0;
      }
    }
    Grid81 puzzle = minimalPuzzle(opened, random);
    // Walk from the minimal puzzle towards an easy one, one given at a time;
    // every step is a sample of some grade.
    int empty[81];
    int n = 0;
    for (int i = 0; i < 81; ++i) {
      if (puzzle[i] == 0) empty[n++] = i;
    }
    random.shuffle(empty, n);
    for (int k = 0; k <= n && missing > 0; ++k) {
      if (k > 0) puzzle[empty[k - 1]] = solution[empty[k - 1]];
      const Technique t = grader.solve(puzzle).hardest;
      ++grades;
      if (found[static_cast<int>(t)].empty()) {
        found[static_cast<int>(t)] = gridToString(puzzle);
        --missing;
        std::fprintf(stderr, "found %s after %llu grades (%.1f s)\n", std::string(techniqueName(t)).c_str(),
                     static_cast<unsigned long long>(grades), secondsSince(start));
      }
      // From here on the walk only meets singles.
      if (t == Technique::NakedSingle) break;
      if (t == Technique::HiddenSingle && !found[0].empty()) break;
    }
  }
  for (int i = 0; i < kTechniqueCount; ++i) {
    std::printf("    {\"%s\", \"%s\"},\n", std::string(techniqueName(static_cast<Technique>(i))).c_str(),
                found[i].c_str());
  }
  return missing == 0 ? 0 : 1;
}

// ---------------------------------------------------------------------------
// Hard puzzles for the exact solver's benchmark.

int findHardSet(int count, std::uint64_t seed) {
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::pair<std::uint64_t, std::string>> best;  // guesses, puzzle
  const int samples = 20000;
  for (int attempt = 0; attempt < samples; ++attempt) {
    Random random(mixSeed(seed ^ 0x5EEDu, attempt));
    Grid81 puzzle = minimalPuzzle(randomSolution(random), random);
    SearchStats stats;
    countSolutions(puzzle, 2, nullptr, &stats);
    // Hill-climb: swap a given for another cell while the puzzle stays proper
    // and the search grows.
    for (int step = 0; step < 40; ++step) {
      Grid81 tried = puzzle;
      int givens[81], empties[81], g = 0, e = 0;
      for (int i = 0; i < 81; ++i) (tried[i] ? givens[g++] : empties[e++]) = i;
      Grid81 solution{};
      countSolutions(puzzle, 1, &solution);
      tried[givens[random.below(g)]] = 0;
      const int add = empties[random.below(e)];
      tried[add] = solution[add];
      SearchStats triedStats;
      if (countSolutions(tried, 2, nullptr, &triedStats) != 1) continue;
      if (triedStats.guesses > stats.guesses) {
        puzzle = tried;
        stats = triedStats;
      }
    }
    best.emplace_back(stats.guesses, gridToString(puzzle));
    std::sort(best.begin(), best.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (static_cast<int>(best.size()) > count) best.resize(count);
    if (attempt % 1000 == 999) {
      std::fprintf(stderr, "\r%d/%d samples, hardest %llu guesses (%.1f s)", attempt + 1, samples,
                   static_cast<unsigned long long>(best.front().first), secondsSince(start));
    }
  }
  std::fprintf(stderr, "\n");
  for (const auto& [guesses, text] : best) {
    std::printf("    \"%s\",  // %llu guesses\n", text.c_str(), static_cast<unsigned long long>(guesses));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir = SUDOKU_TABLES_DIR;
  std::uint64_t seed = kDefaultSeed;
  enum { kBank, kFixtures, kHardSet } mode = kBank;
  int hardCount = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--out" && hasValue) {
      outDir = argv[++i];
    } else if (arg == "--seed" && hasValue) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--fixtures") {
      mode = kFixtures;
    } else if (arg == "--hard-set" && hasValue) {
      mode = kHardSet;
      hardCount = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr,
                   "usage: sudoku-generator [--out DIR] [--seed N]\n"
                   "       sudoku-generator --fixtures [--seed N]\n"
                   "       sudoku-generator --hard-set COUNT [--seed N]\n");
      return 2;
    }
  }
  switch (mode) {
    case kFixtures:
      return findFixtures(seed);
    case kHardSet:
      return findHardSet(hardCount, seed);
    case kBank:
      break;
  }
  return makeBank(outDir, seed);
}
