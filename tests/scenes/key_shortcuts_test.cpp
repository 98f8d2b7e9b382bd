// The keyboard's map onto a screen's controls: which control a key taps, as the scene data binds
// it, and where an arrow moves the selection in a grid. The map knows no object by name: the
// objects here are named so that a failure reads well, nothing more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestHost.h"
#include "engine/Accessible.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "scenes/access/KeyShortcuts.h"

namespace {

using engine::GridPlace;
using engine::Object;

// A tiny screen: a 9 x 9 grid of cells in blocks of 3, a key bound to "5", an eraser bound to two
// keys, a key whose binding is hidden, and a backdrop that can cover everything.
struct KeyShortcutsScreen : ::testing::Test {
  TestHost host;
  engine::Engine engine{host};
  std::vector<std::string> taps;
  Object* backdrop = nullptr;
  Object* grid = nullptr;

  Object& control(const std::string& name, Object* parent, float x, float y) {
    Object& o = Object::create(name, parent);
    o.setLocalPosition({x, y, 0});
    o.setRectSize(20, 20);
    o.add<engine::Image>();
    o.add<engine::Button>().onClick([this, name] { taps.push_back(name); });
    return o;
  }

  void SetUp() override {
    engine.registerScene("S", [this] {
      grid = &Object::create("Grid");
      grid->setLocalPosition({0, 500, 0});
      for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
          Object& cell = control("cell r" + std::to_string(row) + "c" + std::to_string(column), grid,
                                 20.f + 30.f * column, -30.f * row);
          cell.add<engine::GridCell>().setPlace({row, column, row / 3 * 3 + column / 3});
        }
      }
      control("five", nullptr, 400, 100).add<engine::KeyBinding>().setKeys({"5"});
      control("eraser", nullptr, 450, 100).add<engine::KeyBinding>().setKeys({"Delete", "Backspace"});
      Object& hidden = control("hidden", nullptr, 500, 100);
      hidden.add<engine::KeyBinding>().setKeys({"h"});
      hidden.setActive(false);
      backdrop = &Object::create("Backdrop");
      backdrop->setLocalPosition({300, 300, 0});
      backdrop->setRectSize(1000, 1000);
      backdrop->add<engine::Image>();
      backdrop->setActive(false);
    });
    engine.loadScene("S");
  }

  GridPlace selectedPlace(const a11y::KeyShortcuts& keys) {
    const Object* o = keys.selectedCell(engine);
    return o ? o->get<engine::GridCell>()->place() : GridPlace{};
  }
  Object& cellAt(int row, int column) { return *grid->child(static_cast<size_t>(row * 9 + column)); }
};

TEST_F(KeyShortcutsScreen, ArrowsMoveToTheNeighbourInTheGridAndStopAtItsEdges) {
  struct Move {
    int fromRow, fromColumn;  // -1: nothing selected yet
    const char* key;
    int toRow, toColumn;  // -1: the key taps nothing
  } moves[] = {{-1, -1, "ArrowUp", 0, 0},   {-1, -1, "ArrowRight", 0, 0}, {4, 4, "ArrowUp", 3, 4},
               {4, 4, "ArrowDown", 5, 4},   {4, 4, "ArrowLeft", 4, 3},    {4, 4, "ArrowRight", 4, 5},
               {0, 0, "ArrowUp", -1, -1},   {0, 0, "ArrowLeft", -1, -1},  {0, 8, "ArrowRight", -1, -1},
               {1, 0, "ArrowLeft", -1, -1}, {8, 8, "ArrowDown", -1, -1},  {8, 0, "ArrowDown", -1, -1},
               {4, 4, "Enter", -1, -1}};
  for (const auto& m : moves) {
    a11y::KeyShortcuts keys;
    if (m.fromRow >= 0) keys.noteTap(&cellAt(m.fromRow, m.fromColumn));
    const Object* target = keys.targetFor(m.key, engine);
    const Object* expected = m.toRow >= 0 ? &cellAt(m.toRow, m.toColumn) : nullptr;
    EXPECT_EQ(target, expected) << "from " << m.fromRow << "," << m.fromColumn << " " << m.key;
  }
}

TEST_F(KeyShortcutsScreen, KeysTapTheControlsTheSceneBindsAndFollowTheSelection) {
  a11y::KeyShortcuts keys;
  EXPECT_EQ(keys.targetFor("5", engine), engine.find("five"));
  EXPECT_EQ(keys.targetFor("Backspace", engine), engine.find("eraser"));
  EXPECT_EQ(keys.targetFor("Delete", engine), engine.find("eraser"));
  EXPECT_EQ(keys.targetFor("h", engine), nullptr) << "its control is hidden";
  EXPECT_EQ(keys.targetFor("0", engine), nullptr);
  EXPECT_EQ(keys.targetFor("x", engine), nullptr);

  keys.press("ArrowRight", engine);  // nothing selected yet: the top-left cell
  keys.press("ArrowRight", engine);
  keys.press("ArrowUp", engine);  // the top edge: nothing happens
  keys.press("5", engine);
  keys.press("eraser", engine);  // a name, not a key
  EXPECT_EQ(taps, (std::vector<std::string>{"cell r0c0", "cell r0c1", "five"}));
  EXPECT_EQ(selectedPlace(keys), (GridPlace{0, 1, 0}));

  // A finger's tap on a cell moves the selection too; the arrows go on from there.
  keys.noteTap(engine.tapAt(cellAt(6, 7).screenRect().x, cellAt(6, 7).screenRect().y));
  keys.press("ArrowDown", engine);
  EXPECT_EQ(selectedPlace(keys), (GridPlace{7, 7, 8}));

  // A panel in front takes the key's tap, as it would take a finger.
  backdrop->setActive(true);
  taps.clear();
  keys.press("5", engine);
  keys.press("ArrowLeft", engine);
  EXPECT_TRUE(taps.empty());
  EXPECT_EQ(selectedPlace(keys), (GridPlace{7, 7, 8}));

  // A new scene forgets the selection.
  engine.loadScene("S");
  EXPECT_EQ(keys.selectedCell(engine), nullptr);
  EXPECT_EQ(keys.selectedId(engine), 0u);
}

}  // namespace
