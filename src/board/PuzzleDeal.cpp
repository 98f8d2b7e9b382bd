/*
 * Picks the puzzle a new game starts with. The level's record of dealt positions is loaded and the
 * bank positions missing from it are collected; one of these is drawn, recorded and saved. Once
 * none is left, the generator is asked instead, and a puzzle it delivers is recorded by its
 * fingerprint. Dealing a bank puzzle again comes last and leaves the record unchanged.
 */
#include "board/PuzzleDeal.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "help/PuzzleLogic.h"
#include "save/DealtPuzzles.h"

namespace {

// A seed for the generator from the engine's random source, so that a seeded run makes the same
// fresh puzzles.
uint64_t drawSeed() {
  // Three 22-bit draws are packed into 66 bits, so the first draw's top two bits drop off the
  // 64-bit seed.
  uint64_t seed = 0;
  for (int i = 0; i < 3; ++i) seed = (seed << 22) ^ static_cast<uint64_t>(engine::Random::range(0, 1 << 22));
  return seed;
}

bool isBankPuzzle(const std::vector<int>& givens, const std::vector<SudokuData::SudokuBoardData>& bank) {
  return std::any_of(bank.begin(), bank.end(), [&](const auto& p) { return *p.unsolved_data == givens; });
}

std::optional<OwnPuzzle> freshPuzzle(const std::string& level, const std::vector<SudokuData::SudokuBoardData>& bank,
                                     std::vector<uint64_t>& dealt_prints) {
  const help::PuzzleLogic* logic = help::puzzleLogic();
  if (logic == nullptr || logic->fresh == nullptr) return std::nullopt;
  // A repeat takes a generator that made the same grid from two seeds: a few tries settle it.
  for (int tries = 0; tries < 8; ++tries) {
    help::MadeGame made;
    const help::LogicAnswer answer = logic->fresh(level, drawSeed(), made);
    // One on its way is not waited for: the board starts now.
    if (answer != help::LogicAnswer::Replied) return std::nullopt;
    const uint64_t print = dealt::fingerprint(made.givens);
    // A grid already on record costs one try; the next try draws a new seed.
    if (std::find(dealt_prints.begin(), dealt_prints.end(), print) != dealt_prints.end()) continue;
    if (made.givens.size() != 81 || made.solution.size() != 81 || isBankPuzzle(made.givens, bank)) continue;
    // dealt_prints is part of the caller's record, so the new print is kept only because
    // dealPuzzle saves afterwards. The oldest print sits in front and goes first.
    dealt_prints.push_back(print);
    if (dealt_prints.size() > dealt::kFreshKept) dealt_prints.erase(dealt_prints.begin());
    return OwnPuzzle{std::string(OwnPuzzle::kFresh), std::move(made.givens), std::move(made.solution)};
  }
  return std::nullopt;
}

}  // namespace

PuzzleDeal dealPuzzle(const std::string& level, const std::vector<SudokuData::SudokuBoardData>& bank) {
  const int size = static_cast<int>(bank.size());
  dealt::Dealt d = dealt::load();
  std::vector<int>& dealt_positions = d.bank[level];
  std::vector<int> left;
  // With five puzzles and positions 0 and 3 dealt, left becomes 1, 2, 4, and a draw of 1 deals
  // position 2.
  for (int i = 0; i < size; ++i) {
    if (std::find(dealt_positions.begin(), dealt_positions.end(), i) == dealt_positions.end()) left.push_back(i);
  }
  PuzzleDeal deal;
  if (!left.empty()) {
    deal.board_index = left[static_cast<size_t>(engine::Random::range(0, static_cast<int>(left.size())))];
    dealt_positions.push_back(deal.board_index);
    dealt::save(d);
    return deal;
  }
  deal.fresh = freshPuzzle(level, bank, d.fresh[level]);
  if (deal.fresh) {
    dealt::save(d);
    engine::Log::info("Dealt a fresh " + level + " puzzle: every one of the bank's was dealt before");
    return deal;
  }
  engine::Log::info("No fresh " + level + " puzzle is at hand: dealing one of the bank's again");
  deal.board_index = engine::Random::range(0, size);
  return deal;
}
