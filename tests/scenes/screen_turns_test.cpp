// A screen after the phone turns is the screen opened in that shape: each object in the same
// place, at the same size and scale, whichever shape the screen stood in before. The main menu,
// the game screen and the entry board each.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "SceneFixture.h"
#include "engine/Object.h"

namespace {

// A phone upright and on its side at the design shapes and at a phone's own, and a tablet's.
const std::vector<std::pair<float, float>> kShapes = {{1080, 1920}, {1920, 1080}, {1080, 1440}, {390, 844}, {844, 390}};

class ScreenTurns : public SceneFixture {
 protected:
  ScreenTurns() : SceneFixture(7) {}

  // Every object of the screen that takes room on the screen, in the engine's order: its name, its
  // rectangle on the screen and its scale.
  std::vector<std::string> screen() {
    std::vector<std::string> out;
    engine.forEachObject([&](engine::Object& o) {
      const engine::Rect r = o.screenRect();
      if (r.w == 0 && r.h == 0) return;
      char line[160];
      std::snprintf(line, sizeof line, "%s at %.1f,%.1f size %.1f x %.1f scale %.3f", o.name().c_str(), r.x, r.y, r.w,
                    r.h, o.localScale().x);
      out.push_back(line);
    });
    return out;
  }

  // The screen opened in this shape.
  std::vector<std::string> openedIn(const char* scene, std::pair<float, float> shape) {
    engine.setViewport(shape.first, shape.second);
    engine.loadScene(scene);
    engine.runFrame(0);
    return screen();
  }

  // The scene turned from each shape to each other one, against the scene opened in that shape.
  void expectTurnsAsOpened(const char* scene) {
    std::vector<std::vector<std::string>> opened;
    for (const auto& shape : kShapes) opened.push_back(openedIn(scene, shape));
    // Each shape from each other one.
    for (size_t from = 0; from < kShapes.size(); ++from) {
      for (size_t to = 0; to < kShapes.size(); ++to) {
        if (from == to) continue;
        openedIn(scene, kShapes[from]);
        engine.setViewport(kShapes[to].first, kShapes[to].second);
        engine.runFrame(0);
        const std::vector<std::string> turned = screen();
        ASSERT_EQ(turned.size(), opened[to].size());
        for (size_t i = 0; i < turned.size(); ++i) {
          EXPECT_EQ(turned[i], opened[to][i]) << "turned from shape " << from << " to " << to;
        }
      }
    }
  }
};

TEST_F(ScreenTurns, EveryShapeLaysTheMenuOutAsOpenedInIt) { expectTurnsAsOpened("MainMenu"); }
TEST_F(ScreenTurns, EveryShapeLaysTheGameScreenOutAsOpenedInIt) { expectTurnsAsOpened("GameScene"); }
TEST_F(ScreenTurns, EveryShapeLaysTheEntryBoardOutAsOpenedInIt) { expectTurnsAsOpened("PuzzleEntry"); }

}  // namespace
