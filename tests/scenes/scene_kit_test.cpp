// The scene kit's helpers as scene code uses them.
#include <gtest/gtest.h>

#include "TestHost.h"
#include "engine/Engine.h"
#include "scenes/SceneKit.h"

using namespace engine;

// Scene code keeps an object's portrait and wide placements and gives it a new landscape one,
// passing the object's own placements straight back.
TEST(SceneKit, PlaceInTakesTheObjectsOwnPlacements) {
  TestHost host;
  Engine engine{host};
  Object& title = Object::create("Title");
  Placement top = scenes::at({0.5f, 0.9f}, {0, 0}, Vec2{760, 200});
  Placement wide = scenes::at({0.5f, 0.8f}, {0, 0}, Vec2{900, 200});
  scenes::placeIn(title, top, top, wide);
  scenes::placeIn(title, *title.placement(Variant::Portrait), scenes::at({0.22f, 0.5f}, {0, 90}),
                  *title.placement(Variant::Wide));
  EXPECT_EQ(title.placement(Variant::Portrait)->anchorMin, (Vec2{0.5f, 0.9f}));
  EXPECT_EQ(title.placement(Variant::Landscape)->anchorMin, (Vec2{0.22f, 0.5f}));
  EXPECT_EQ(title.placement(Variant::Wide)->anchorMin, (Vec2{0.5f, 0.8f}));
  EXPECT_EQ(title.placement(Variant::Wide)->size, (Vec2{900, 200}));
}
