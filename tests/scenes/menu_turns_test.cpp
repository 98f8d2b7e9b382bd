// The main menu after the phone turns is the menu opened in that shape: each object in the same
// place, at the same size and scale, whichever shape the menu stood in before.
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

class MenuTurns : public SceneFixture {
 protected:
  MenuTurns() : SceneFixture(7) {}

  // Every object of the menu that takes room on the screen, in the engine's order: its name, its
  // rectangle on the screen and its scale.
  std::vector<std::string> menu() {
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

  // The menu opened in this shape.
  std::vector<std::string> openedIn(std::pair<float, float> shape) {
    engine.setViewport(shape.first, shape.second);
    engine.loadScene("MainMenu");
    engine.runFrame(0);
    return menu();
  }
};

TEST_F(MenuTurns, EveryShapeLaysTheMenuOutAsOpenedInIt) {
  std::vector<std::vector<std::string>> opened;
  for (const auto& shape : kShapes) opened.push_back(openedIn(shape));
  // Each shape from each other one.
  for (size_t from = 0; from < kShapes.size(); ++from) {
    for (size_t to = 0; to < kShapes.size(); ++to) {
      if (from == to) continue;
      openedIn(kShapes[from]);
      engine.setViewport(kShapes[to].first, kShapes[to].second);
      engine.runFrame(0);
      const std::vector<std::string> turned = menu();
      ASSERT_EQ(turned.size(), opened[to].size());
      for (size_t i = 0; i < turned.size(); ++i) {
        EXPECT_EQ(turned[i], opened[to][i]) << "turned from shape " << from << " to " << to;
      }
    }
  }
}

}  // namespace
