// What the game's scene data tells a front end: the scene to start with, and what each scene
// needs of it, so that no front end has to know a scene by its name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestHost.h"
#include "engine/Engine.h"
#include "scenes/GameScenes.h"

namespace {

TEST(GameScenes, TheFirstSceneIsRegisteredAndEachSceneSaysWhatItNeeds) {
  TestHost host;
  engine::Engine engine{host};
  registerGameScenes(engine);
  ASSERT_FALSE(engine.firstScene().empty());
  EXPECT_TRUE(engine.hasScene(engine.firstScene()));
  using Needs = std::vector<std::string>;
  struct Case {
    const char* scene;
    Needs needs;
  };
  for (const Case& c : {Case{"MainMenu", {}}, Case{"GameScene", {"hints"}}, Case{"PuzzleEntry", {"puzzle-text"}},
                        Case{"NoSuchScene", {}}})
    EXPECT_EQ(engine.sceneNeeds(c.scene), c.needs) << c.scene;
}

}  // namespace
