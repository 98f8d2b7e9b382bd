// The real game screen built under the rules the phones' build runs by: no type descriptions
// (components found by their own type keys) and only marked component types copied from a
// template. Every target is built that way, so a component added to the cell template that the
// phones could not copy fails here, not first in the browser.
#include <gtest/gtest.h>

#include <string>

#include "board/GridSquare.h"
#include "engine/Accessible.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "puzzles/GameLevels.h"
#include "scenes/SceneFixture.h"

#if defined(__GXX_RTTI) || defined(__cpp_rtti)
#error "the game is built without RTTI on every target, as the phones run it"
#endif

namespace {

class PhoneBuildTest : public SceneFixture {
 protected:
  PhoneBuildTest() : SceneFixture(5) {}

  std::string errors() {
    std::string out;
    for (const auto& line : engine::Log::lines())
      if (line.level == engine::LogLevel::Error) out += line.text + "\n";
    return out;
  }
};

TEST_F(PhoneBuildTest, EveryLevelsGameScreenIsBuiltWithAllItsCellsCopied) {
  for (const GameLevel& level : kGameLevels) {
    SCOPED_TRACE(std::string(level.key));
    startGame(std::string(level.key));
    EXPECT_EQ(errors(), "");
    for (int i = 0; i < 81; ++i) {
      engine::Object* cell = engine.find("Cell" + std::to_string(i));
      ASSERT_NE(cell, nullptr) << i;
      ASSERT_NE(cell->get<GridSquare>(), nullptr) << i;
      EXPECT_EQ(cell->get<GridSquare>()->getSquareIndex(), i);
      EXPECT_NE(cell->get<engine::Image>(), nullptr) << i;
      EXPECT_NE(cell->get<engine::GridCell>(), nullptr) << i;
      engine::Object* number = cell->findChild("NumberText");
      ASSERT_NE(number, nullptr) << i;
      EXPECT_NE(number->get<engine::Text>(), nullptr) << i;
    }
    // A tap on a cell reaches its control through the copied parts.
    tap("Cell40");
    EXPECT_EQ(errors(), "");
  }
}

}  // namespace
