// OwnPuzzle: a puzzle that is not one of the bank's (a fresh one the generator made once a level's
// 50 were all dealt, the day's puzzle, or one the player typed in or opened from a link). Unlike a
// bank puzzle it cannot be found again by level and position, so the game carries its givens and
// solution with it, and the saved game keeps them.
//
// The next new game plays the puzzle put here (`next_puzzle::set`) instead of drawing one; the
// board takes it when it starts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct OwnPuzzle {
  // Where it came from, as the saved game names it: kFresh, kEntered, or kDailyPrefix + the date
  // ("daily-2027-01-02"). Letters, digits and "-" only.
  std::string kind;
  std::vector<int> givens;    // 81 numbers, 0 for an empty cell
  std::vector<int> solution;  // 81 numbers 1-9

  static constexpr std::string_view kFresh = "fresh";
  static constexpr std::string_view kEntered = "entered";
  static constexpr std::string_view kDailyPrefix = "daily-";

  // The date of a daily puzzle ("2027-01-02"); empty for any other kind.
  std::string dailyDate() const {
    return kind.rfind(kDailyPrefix, 0) == 0 ? kind.substr(kDailyPrefix.size()) : std::string();
  }
  bool operator==(const OwnPuzzle&) const = default;
};

namespace next_puzzle {

// The puzzle the next new game plays; replaces any earlier one not yet taken.
void set(OwnPuzzle puzzle);
// Takes it (nothing when none was set); the one after that draws from the bank again.
std::optional<OwnPuzzle> take();
// Forgets it without playing it.
void clear();
const OwnPuzzle* peek();

}  // namespace next_puzzle

// The puzzle on the game screen's board when it is none of the bank's (the board says when it
// starts); nullptr for a bank puzzle or no board.
namespace puzzle_in_play {
void set(const std::optional<OwnPuzzle>& puzzle);
const OwnPuzzle* get();
}  // namespace puzzle_in_play
