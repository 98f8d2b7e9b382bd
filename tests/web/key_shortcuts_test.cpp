// The keyboard's map onto the game's controls: which control a key taps, and where an arrow
// moves the selection.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "scenes/access/KeyShortcuts.h"

namespace {

TEST(KeyShortcuts, CellNamesAndArrowNeighbours) {
  struct Case {
    const char* name;
    int index;
  } names[] = {{"Cell0", 0}, {"Cell9", 9},   {"Cell80", 80},  {"Cell81", -1},     {"Cell05", -1},
               {"Cell", -1}, {"Cell1a", -1}, {"Cell123", -1}, {"NumberText", -1}, {"cell3", -1}};
  for (const auto& c : names) EXPECT_EQ(a11y::cellIndexOf(c.name), c.index) << c.name;

  struct Move {
    int from;
    const char* key;
    int to;
  } moves[] = {{-1, "ArrowUp", 0},    {-1, "ArrowRight", 0},  {40, "ArrowUp", 31},   {40, "ArrowDown", 49},
               {40, "ArrowLeft", 39}, {40, "ArrowRight", 41}, {0, "ArrowUp", -1},    {0, "ArrowLeft", -1},
               {8, "ArrowRight", -1}, {9, "ArrowLeft", -1},   {80, "ArrowDown", -1}, {72, "ArrowDown", -1},
               {40, "Enter", -1}};
  for (const auto& m : moves) EXPECT_EQ(a11y::neighbourCell(m.from, m.key), m.to) << m.from << " " << m.key;
}

// A tiny screen: two cells side by side and a key, and a backdrop that can cover them.
struct KeyShortcutsScreen : ::testing::Test {
  engine::Engine engine;
  std::vector<std::string> taps;
  engine::Object* backdrop = nullptr;

  void SetUp() override {
    engine.registerScene("S", [this] {
      auto control = [this](const std::string& name, float x) {
        engine::Object& o = engine::Object::create(name);
        o.setLocalPosition({x, 100, 0});
        o.setRectSize(100, 100);
        o.add<engine::Image>();
        o.add<engine::Button>().onClick([this, name] { taps.push_back(name); });
      };
      control("Cell0", 50);
      control("Cell1", 150);
      control("Key5", 250);
      backdrop = &engine::Object::create("Backdrop");
      backdrop->setLocalPosition({150, 100, 0});
      backdrop->setRectSize(300, 200);
      backdrop->add<engine::Image>();
      backdrop->setActive(false);
    });
    engine.loadScene("S");
  }
};

TEST_F(KeyShortcutsScreen, KeysTapTheirControlsAndFollowTheSelection) {
  a11y::KeyShortcuts keys;
  EXPECT_EQ(keys.targetFor("5", engine), "Key5");
  EXPECT_EQ(keys.targetFor("Backspace", engine), "Eraser");
  EXPECT_EQ(keys.targetFor("Delete", engine), "Eraser");
  EXPECT_EQ(keys.targetFor("N", engine), "Notes");
  EXPECT_EQ(keys.targetFor("0", engine), "");
  EXPECT_EQ(keys.targetFor("x", engine), "");

  keys.press("ArrowRight", engine);  // nothing selected yet: the first cell
  keys.press("ArrowRight", engine);
  keys.press("ArrowRight", engine);  // Cell2 is not on this screen: nothing happens
  keys.press("5", engine);
  keys.press("Eraser", engine);  // not a key
  EXPECT_EQ(taps, (std::vector<std::string>{"Cell0", "Cell1", "Key5"}));
  EXPECT_EQ(keys.selectedCell(engine), 1);

  // A panel in front takes the key's tap, as it would take a finger.
  backdrop->setActive(true);
  keys.press("5", engine);
  keys.press("ArrowLeft", engine);
  EXPECT_EQ(taps.size(), 3u);
  EXPECT_EQ(keys.selectedCell(engine), 1);

  // A new scene forgets the selection.
  engine.loadScene("S");
  EXPECT_EQ(keys.selectedCell(engine), -1);
}

}  // namespace
