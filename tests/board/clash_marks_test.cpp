// The marks on the numbers that a wrong number repeats, through the real game scene: what shows
// after a wrong entry, and that it goes with the wrong number whichever way that goes.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Accessible.h"
#include "engine/Object.h"
#include "scenes/SceneFixture.h"

namespace {

bool sees(int a, int b) { return a / 9 == b / 9 || a % 9 == b % 9 || (a / 27 == b / 27 && a % 9 / 3 == b % 9 / 3); }

class ClashMarksTest : public SceneFixture {
 protected:
  ClashMarksTest() : SceneFixture(5) {}

  void SetUp() override {
    SceneFixture::SetUp();
    const SudokuData::SudokuBoardData game = startGame("Easy");
    givens = *game.unsolved_data;
    solution = *game.solved_data;
  }

  std::string cell(int i) { return "Cell" + std::to_string(i); }
  void enter(int i, int number) {
    tap(cell(i));
    tap("Key" + std::to_string(number));
    engine.runFrame(0.02f);
  }
  std::set<int> marked() {
    std::set<int> out;
    for (int i = 0; i < 81; ++i) {
      if (find(cell(i)).findChild("ClashMark")->activeSelf()) out.insert(i);
    }
    return out;
  }
  // Every cell of the board but `w` that sees it and holds `number` now (givens only, on a new
  // board).
  std::set<int> holding(int w, int number) {
    std::set<int> out;
    for (int i = 0; i < 81; ++i) {
      if (i != w && sees(i, w) && givens[i] == number) out.insert(i);
    }
    return out;
  }
  // An empty cell and a wrong number for it that a given of its row, column or box holds.
  std::pair<int, int> clashingEntry() {
    for (int i = 0; i < 81; ++i) {
      if (givens[i] != 0) continue;
      for (int g = 0; g < 81; ++g) {
        if (g != i && givens[g] != 0 && sees(g, i) && givens[g] != solution[i]) return {i, givens[g]};
      }
    }
    ADD_FAILURE() << "no clashing entry on this board";
    return {0, 0};
  }

  std::vector<int> givens, solution;
};

}  // namespace

TEST_F(ClashMarksTest, AWrongNumberMarksTheNumbersItRepeatsAndNothingElse) {
  EXPECT_TRUE(marked().empty()) << "a new board has no wrong number";
  const auto [w, number] = clashingEntry();
  enter(w, number);
  const std::set<int> expected = holding(w, number);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(marked(), expected) << "the wrong cell has a look of its own and is not marked itself";
  const int repeated = *expected.begin();
  EXPECT_NE(find(cell(repeated)).get<engine::Accessible>()->state().name.find("repeated by a wrong number"),
            std::string::npos);
}

TEST_F(ClashMarksTest, AWrongNumberThatRepeatsNothingMarksNothing) {
  for (int i = 0; i < 81; ++i) {
    if (givens[i] != 0) continue;
    for (int v = 1; v <= 9; ++v) {
      if (v == solution[i] || !holding(i, v).empty()) continue;
      enter(i, v);
      EXPECT_TRUE(marked().empty()) << "cell " << i << " with " << v;
      return;
    }
  }
  GTEST_SKIP() << "every wrong number on this board repeats a given";
}

TEST_F(ClashMarksTest, TwoWrongNumbersThatRepeatEachOtherAreBothMarked) {
  // Two empty cells of one row, each given the same number that is neither's solution nor held
  // by a given they see.
  for (int a = 0; a < 81; ++a) {
    for (int b = a + 1; b < 81 && b / 9 == a / 9; ++b) {
      if (givens[a] != 0 || givens[b] != 0) continue;
      for (int v = 1; v <= 9; ++v) {
        if (v == solution[a] || v == solution[b] || !holding(a, v).empty() || !holding(b, v).empty()) continue;
        enter(a, v);
        EXPECT_TRUE(marked().empty());
        enter(b, v);
        EXPECT_EQ(marked(), (std::set<int>{a, b}));
        return;
      }
    }
  }
  GTEST_SKIP() << "no such pair on this board";
}

TEST_F(ClashMarksTest, TheMarksGoWithTheWrongNumberWhicheverWayItGoes) {
  struct Way {
    const char* name;
    std::function<void(int right)> take;
  };
  const std::vector<Way> ways = {
      {"erased", [&](int) { tap("Eraser"); }},
      {"taken back", [&](int) { tap("Undo"); }},
      {"corrected", [&](int right) { tap("Key" + std::to_string(right)); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // A new game each time: mistakes add up to game over.
    const SudokuData::SudokuBoardData game = startGame("Easy");
    givens = *game.unsolved_data;
    solution = *game.solved_data;
    const auto [w, number] = clashingEntry();
    enter(w, number);
    ASSERT_FALSE(marked().empty());
    way.take(solution[w]);
    engine.runFrame(0.02f);
    EXPECT_TRUE(marked().empty());
  }
}
