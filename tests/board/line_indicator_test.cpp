// The board's geometry: rows, columns and boxes in the orders the board walks them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "TestHost.h"
#include "board/LineIndicator.h"
#include "engine/Engine.h"

using engine::Object;

namespace {
class LineIndicatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.registerScene("S", [] { Object::create("LineIndicator").add<LineIndicator>(); });
    engine.loadScene("S");
  }
  // Dereferences the static instance, so it is usable only once SetUp has loaded the scene that
  // creates it.
  const LineIndicator& geo() { return *LineIndicator::instance; }
  TestHost host;
  // Declared after host because members are constructed in order and the engine is given the host.
  engine::Engine engine{host};
};
using V = std::vector<int>;
}  // namespace

// Cell 40 is in row 40 / 9 = 4, which starts at 36, and column 40 % 9 = 4. Its box starts at row
// 3, column 3, which is cell 30. The corners 0 and 80 and the row end 26 check the edges. Vector
// equality makes the ascending order part of the contract.
TEST_F(LineIndicatorTest, RowsColumnsAndBoxesOfKnownCells) {
  struct Case {
    int index;
    V row, column, box;
  } cases[] = {
      {40,
       {36, 37, 38, 39, 40, 41, 42, 43, 44},
       {4, 13, 22, 31, 40, 49, 58, 67, 76},
       {30, 31, 32, 39, 40, 41, 48, 49, 50}},
      {0, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 9, 18, 27, 36, 45, 54, 63, 72}, {0, 1, 2, 9, 10, 11, 18, 19, 20}},
      {80,
       {72, 73, 74, 75, 76, 77, 78, 79, 80},
       {8, 17, 26, 35, 44, 53, 62, 71, 80},
       {60, 61, 62, 69, 70, 71, 78, 79, 80}},
      {26,
       {18, 19, 20, 21, 22, 23, 24, 25, 26},
       {8, 17, 26, 35, 44, 53, 62, 71, 80},
       {6, 7, 8, 15, 16, 17, 24, 25, 26}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(geo().getHorizontalLine(c.index), c.row) << c.index;
    EXPECT_EQ(geo().getVerticalLine(c.index), c.column) << c.index;
    EXPECT_EQ(geo().getSquare(c.index), c.box) << c.index;
  }
}

TEST_F(LineIndicatorTest, EveryCellLiesInItsOwnRowColumnAndBox) {
  for (int i = 0; i < 81; ++i) {
    for (const V& group : {geo().getHorizontalLine(i), geo().getVerticalLine(i), geo().getSquare(i)}) {
      // Exactly one: a count of 0 means the wrong group, and 2 means a repeated index.
      EXPECT_EQ(std::count(group.begin(), group.end(), i), 1) << i;
    }
  }
}

TEST_F(LineIndicatorTest, IndexesOffTheBoardFailInsteadOfReadingOutOfBounds) {
  // -1 and 81 are the nearest indexes outside 0 to 80; 1000 is far outside.
  for (int bad : {-1, 81, 1000}) {
    EXPECT_THROW(geo().getHorizontalLine(bad), std::out_of_range) << bad;
    EXPECT_THROW(geo().getVerticalLine(bad), std::out_of_range) << bad;
    EXPECT_THROW(geo().getSquare(bad), std::out_of_range) << bad;
  }
}

TEST_F(LineIndicatorTest, LinesAreNewArraysButTheFullListIsShared) {
  V a = geo().getHorizontalLine(5), b = geo().getHorizontalLine(5);
  EXPECT_EQ(a, b);
  EXPECT_NE(a.data(), b.data());
  // Equal addresses show that the getter returns a reference to one list, not a copy made for each
  // call.
  EXPECT_EQ(&geo().getAllSquaresIndexes(), &geo().getAllSquaresIndexes());
  EXPECT_EQ(geo().getAllSquaresIndexes()[80], 80);
}

TEST_F(LineIndicatorTest, ASecondGeometryRemovesItself) {
  // Remembered before the second one is added, so the last check can tell that the instance was
  // not replaced.
  const LineIndicator* first = LineIndicator::instance.get();
  auto& second = Object::create("Another").add<LineIndicator>();
  EXPECT_TRUE(second.removed());
  EXPECT_EQ(LineIndicator::instance.get(), first);
}
