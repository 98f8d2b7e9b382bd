// The game screen upright on phones of every common shape: the board stands between the status
// row and the tools, and the hint's card has its room over the board, under Menu and Pause, with
// the Learn control at its side clear of both; on the common phones that room holds the longest
// reasons the hints give (eight lines of the card's words).
#include <gtest/gtest.h>

#include <string>

#include "SceneFixture.h"
#include "engine/Object.h"

namespace {

struct Box {
  float left, right, bottom, top;  // screen units, y up
};

bool apart(const Box& a, const Box& b) {
  return a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom;
}

class GameScreenLayout : public SceneFixture {
 protected:
  GameScreenLayout() : SceneFixture(7) {}

  Box box(const std::string& name) {
    const engine::Rect r = find(name).screenRect();
    return {r.x - r.w / 2, r.x + r.w / 2, r.y - r.h / 2, r.y + r.h / 2};
  }
};

TEST_F(GameScreenLayout, TheHintsRoomLiesOverTheBoardAndLearnClearOfMenuAndPause) {
  struct Phone {
    float width, height;
    float room;  // the least height the hint's card may take, in screen units
  };
  // Eight lines of 42-unit words with the card's padding take 399 units.
  const Phone phones[] = {{360, 640, 140}, {360, 780, 420}, {390, 844, 420},
                          {412, 915, 420}, {480, 800, 140}, {1080, 1920, 140}};
  for (const Phone& phone : phones) {
    const std::string where = std::to_string(int(phone.width)) + " x " + std::to_string(int(phone.height));
    engine.setViewport(phone.width, phone.height);
    engine.loadScene("GameScene");
    engine.runFrame(0);
    const Box card = box("HintText"), learn = box("HintLearn"), board = box("BoardPanel");
    const Box status = box("Difficulty"), tools = box("Undo");
    EXPECT_GE(card.top - card.bottom, phone.room) << where;
    EXPECT_GE(card.bottom, board.top) << where << ": the card's foot over the board";
    EXPECT_LE(board.top, status.bottom) << where << ": the board under the status row";
    EXPECT_GE(board.bottom, tools.top) << where << ": the board over the tools";
    for (const char* name : {"Menu", "Pause", "AutoNotes"}) {
      EXPECT_TRUE(apart(card, box(name))) << where << ": the card runs into " << name;
      EXPECT_TRUE(apart(learn, box(name))) << where << ": Learn runs into " << name;
    }
    EXPECT_TRUE(apart(learn, board)) << where << ": Learn runs into the board";
    EXPECT_TRUE(apart(learn, card)) << where << ": Learn runs into the card";
  }
}

}  // namespace
