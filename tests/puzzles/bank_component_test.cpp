// The bank as the game reaches it: four levels in order, lookups that add nothing, one bank only.
#include <gtest/gtest.h>

#include <stdexcept>

#include "TestHost.h"
#include "engine/Engine.h"
#include "puzzles/SudokuData.h"
#include "puzzles/SudokuEasyData.h"

using engine::Object;

namespace {
// Each test starts with its own engine and a loaded scene holding one bank, so
// SudokuData::Instance is set before the test body runs.
class BankComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.registerScene("S", [] { Object::create("SudokuData").add<SudokuData>(); });
    engine.loadScene("S");
  }
  // Must stay declared above engine: members are built in this order and destroyed in reverse, so
  // the host outlives the engine that was given it.
  TestHost host;
  engine::Engine engine{host};
};
}  // namespace

TEST_F(BankComponentTest, FourLevelsOfFiftyInOrder) {
  const auto& entries = SudokuData::Instance->sudoku_game.entries();
  // Fatal on a mismatch, because the loop below indexes four entries.
  ASSERT_EQ(entries.size(), 4u);
  const char* keys[] = {"Easy", "Medium", "Hard", "VeryHard"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(entries[i].first, keys[i]);
    EXPECT_EQ(entries[i].second.size(), 50u);
  }
}

// Each level is unpacked at its first lookup: what it finds is the level's table, the same
// arrays at every later lookup, and the other levels come whole when all are asked for.
TEST_F(BankComponentTest, ALevelLookedUpAloneHoldsItsTable) {
  auto& bank = SudokuData::Instance->sudoku_game;
  const auto& easy = bank.at("Easy");
  const auto table = SudokuEasyData::getData();
  ASSERT_EQ(easy.size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    // Compares the digits through the pointers, since getData() builds separate arrays on each
    // call and the addresses would differ.
    EXPECT_EQ(*easy[i].unsolved_data, *table[i].unsolved_data) << i;
    EXPECT_EQ(*easy[i].solved_data, *table[i].solved_data) << i;
  }
  EXPECT_EQ(bank.at("Easy")[0].unsolved_data.get(), easy[0].unsolved_data.get());
  for (const auto& [key, puzzles] : bank.entries()) EXPECT_EQ(puzzles.size(), 50u) << key;
  // Repeated after the walk over entries(): unpacking the other levels must neither rebuild Easy
  // nor invalidate the reference taken before it.
  EXPECT_EQ(bank.at("Easy")[0].unsolved_data.get(), easy[0].unsolved_data.get());
}

TEST_F(BankComponentTest, LookupsWithOtherKeysFindNothingAndAddNothing) {
  auto& bank = SudokuData::Instance->sudoku_game;
  // Near misses of real keys: "easy" differs from "Easy" only in case, "Very Hard" from "VeryHard"
  // only by a space, so matching must be exact.
  for (const char* key : {" ", "easy", "", "Very Hard"}) {
    EXPECT_THROW(bank.at(key), std::out_of_range) << key;
    EXPECT_FALSE(bank.contains(key));
  }
  // Still four after the failed lookups; an at() that inserted missing keys would show here.
  EXPECT_EQ(bank.size(), 4u);
  EXPECT_THROW(bank.add("Easy", {}), std::invalid_argument);
}

TEST_F(BankComponentTest, TwoCallsOfAProviderGiveEqualButSeparateArrays) {
  auto a = SudokuEasyData::getData(), b = SudokuEasyData::getData();
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(*a[i].unsolved_data, *b[i].unsolved_data);
    EXPECT_NE(a[i].unsolved_data.get(), b[i].unsolved_data.get());
    EXPECT_NE(a[i].solved_data.get(), b[i].solved_data.get());
  }
  // Copying a board copies its pointers, not its digits, so a write through one copy would show in
  // the other.
  SudokuData::SudokuBoardData copy = a[0];
  EXPECT_EQ(copy.unsolved_data.get(), a[0].unsolved_data.get()) << "copies share the arrays";
}

TEST_F(BankComponentTest, ASecondBankRemovesItselfAndTheFirstStaysInForce) {
  SudokuData* first = SudokuData::Instance.get();
  engine::Ref<SudokuData> second = &Object::create("Another").add<SudokuData>();
  EXPECT_FALSE(second) << "it removed itself when created";
  // The first bank must remain the instance after a whole frame too, not just right after the
  // second one is gone.
  engine.runFrame(0.016f);
  EXPECT_EQ(SudokuData::Instance.get(), first);
  EXPECT_EQ(SudokuData::Instance->sudoku_game.at("Hard").size(), 50u);
}
