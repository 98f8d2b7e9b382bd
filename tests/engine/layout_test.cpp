// Layout variants: which variant a viewport gets, where a placement puts an object, and when
// the engine applies placements.
#include "engine/Layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestHost.h"
#include "engine/Component.h"
#include "engine/Engine.h"

using namespace engine;

namespace {

// One viewport and what it should get: w and h are the reported size, screen is the expected size
// in the design's own units, and what also becomes the test's name.
struct ScreenCase {
  const char* what;
  float w, h;
  Variant variant;
  Vec2 screen;
};

class ScreenChoiceTest : public ::testing::TestWithParam<ScreenCase> {};

// The design nearest in shape wins and is then enlarged in one direction until it has the
// viewport's shape. For 320 x 480 the ratio is 0.667, nearer to wide's 0.75 than to portrait's
// 0.5625; keeping the width of 1080 gives a height of 1080 * 480 / 320 = 1620.
TEST_P(ScreenChoiceTest, NearestShapeAndTheDesignScaledUpToTheViewport) {
  const ScreenCase& c = GetParam();
  auto choice = chooseScreen(ScreenDesigns{}, c.w, c.h);
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->variant, c.variant);
  // Half a unit of slack because the table holds rounded sizes: 844 x 390 really gives 1080 * 844
  // / 390 = 2337.2.
  EXPECT_NEAR(choice->screen.x, c.screen.x, 0.5);
  EXPECT_NEAR(choice->screen.y, c.screen.y, 0.5);
}

// Designs: portrait 1080 x 1920, landscape 1920 x 1080, wide 1080 x 1440.
INSTANTIATE_TEST_SUITE_P(Viewports, ScreenChoiceTest,
                         ::testing::Values(ScreenCase{"tall phone", 360, 780, Variant::Portrait, {1080, 2340}},
                                           ScreenCase{"short phone", 320, 480, Variant::Wide, {1080, 1620}},
                                           ScreenCase{"16:9 phone", 360, 640, Variant::Portrait, {1080, 1920}},
                                           ScreenCase{"phone on its side", 844, 390, Variant::Landscape, {2337, 1080}},
                                           ScreenCase{"tablet upright", 768, 1024, Variant::Wide, {1080, 1440}},
                                           ScreenCase{"square window", 800, 800, Variant::Wide, {1440, 1440}},
                                           ScreenCase{
                                               "tablet on its side", 1024, 768, Variant::Landscape, {1920, 1440}}),
                         [](const auto& info) {
                           // GoogleTest takes only letters, digits and underscores in a
                           // parameter's name, so "16:9 phone" becomes "16_9_phone". The names
                           // must also differ from one another.
                           std::string name = info.param.what;
                           for (char& ch : name)
                             if (ch == ' ' || ch == ':') ch = '_';
                           return name;
                         });

TEST(ScreenChoice, NoVariantForAViewportWithoutArea) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // NaN needs a row of its own because it compares false with everything, so a test for "zero or
  // less" alone would let it through. An infinite side has no usable ratio either.
  for (auto [w, h] : {std::pair{0.f, 700.f}, {360.f, 0.f}, {-360.f, 780.f}, {nan, 780.f}, {360.f, inf}}) {
    EXPECT_FALSE(chooseScreen(ScreenDesigns{}, w, h)) << w << " x " << h;
  }
  ScreenDesigns onlyPortrait;
  // The viewport below is landscape in shape, but with the other two sizes at zero portrait is the
  // one left to choose.
  onlyPortrait.variants = {Vec2{1080, 1920}, Vec2{}, Vec2{}};
  EXPECT_EQ(chooseScreen(onlyPortrait, 844, 390)->variant, Variant::Portrait) << "a variant of size 0 is never chosen";
}

TEST(Placement, AnchorsOffsetsAndSizing) {
  Placement topLeft;
  // Both anchors on one point make a box without extent, so the offset alone says where the object
  // goes. From the top left corner of the screen, (0, 2340), the offset (120, -80) leads to (120,
  // 2260).
  topLeft.anchorMin = topLeft.anchorMax = {0, 1};
  topLeft.offsetMin = topLeft.offsetMax = {120, -80};
  topLeft.size = Vec2{200, 140};
  Placed a = place(topLeft, {1080, 2340}, true, {190, 96}, 1);
  EXPECT_EQ(a.position, (Vec2{120, 2260})) << "a root's parent is the screen, origin bottom left";
  EXPECT_EQ(a.size, (Vec2{200, 140}));
  // The parent's 1000 x 600 box runs from (-500, -300) to (500, 300), so the top left anchor is
  // (-500, 300) and the same offset gives (-380, 220).
  Placed child = place(topLeft, {1000, 600}, false, {190, 96}, 1);
  EXPECT_EQ(child.position, (Vec2{-380, 220})) << "a child's box is around its parent's origin";

  // Anchors on opposite corners span the whole parent and the offsets pull the edges in: the box
  // runs from (10, 20) to (1070, 2320), so its middle is (540, 1170) and its size 1060 x 2300. At
  // scale 2 a size of 530 x 1150 fills it.
  Placement fill;
  fill.anchorMin = {0, 0};
  fill.anchorMax = {1, 1};
  fill.offsetMin = {10, 20};
  fill.offsetMax = {-10, -20};
  fill.sizing = Sizing::Stretch;
  fill.scale = 2;
  Placed b = place(fill, {1080, 2340}, true, {1, 1}, 1);
  EXPECT_EQ(b.position, (Vec2{540, 1170}));
  EXPECT_EQ(b.size, (Vec2{530, 1150})) << "the box divided by the scale";
  EXPECT_EQ(b.scale, 2);

  // The left half of the screen is a box of 1200 x 1080. A 1030 square could grow by 1.165 across
  // but only by 1.049 upwards, and the smaller factor keeps it inside the box.
  Placement fit;
  fit.anchorMin = {0, 0};
  fit.anchorMax = {0.5f, 1};
  fit.sizing = Sizing::Fit;
  Placed c = place(fit, {2400, 1080}, true, {1030, 1030}, 1);
  EXPECT_EQ(c.position, (Vec2{600, 540}));
  EXPECT_NEAR(c.scale, 1080.f / 1030, 1e-5) << "the narrower way of the box decides";
  // With Sizing::Fit the scale is a ceiling and not a fixed factor: the 1.049 found above is cut
  // to 1.
  fit.scale = 1;
  EXPECT_EQ(place(fit, {2400, 1080}, true, {1030, 1030}, 1).scale, 1) << "never above the largest scale";
}

class LayoutEngineTest : public ::testing::Test {
 protected:
  // Declared before the engine because members are built in order and destroyed in reverse: the
  // engine is given the host and must not outlive it.
  TestHost host;
  Engine engine{host};
};

TEST_F(LayoutEngineTest, NothingMovesUntilAViewportIsReported) {
  Object& canvas = Object::create("Canvas");
  canvas.setLocalPosition({540, 960, 0});
  canvas.setRectSize(1080, 1920);
  Placement full;
  full.anchorMin = {0, 0};
  full.anchorMax = {1, 1};
  full.sizing = Sizing::Stretch;
  // All three variants get the same placement, so if anything were applied before a viewport is
  // known, the size check below would show it whichever variant was taken.
  for (Variant v : {Variant::Portrait, Variant::Landscape, Variant::Wide}) canvas.setPlacement(v, full);
  EXPECT_EQ(canvas.rectSize(), (Vec2{1080, 1920}));
  EXPECT_EQ(engine.screenSize(), (Vec2{1080, 1920}));
  EXPECT_FALSE(engine.variant());

  // A viewport without area is refused and leaves the engine without a variant, as if nothing had
  // been reported.
  EXPECT_FALSE(engine.setViewport(0, 780));
  EXPECT_FALSE(engine.variant());
  ASSERT_TRUE(engine.setViewport(844, 390));
  EXPECT_EQ(engine.variant(), Variant::Landscape);
  EXPECT_NEAR(canvas.rectSize().x, 2337, 0.5);
  EXPECT_EQ(canvas.rectSize().y, 1080);
  // The canvas is a root that fills the screen, so its position is the screen's middle: 2337.2 / 2
  // is about 1168.6.
  EXPECT_NEAR(canvas.localPosition().x, 1168.5, 0.5);
  ASSERT_TRUE(engine.setViewport(360, 780));
  EXPECT_EQ(canvas.rectSize(), (Vec2{1080, 2340})) << "turning the phone places again";
}

TEST_F(LayoutEngineTest, ChildrenArePlacedInTheirParentAsJustPlacedAndOnlyWhereTheyHaveAPlacement) {
  // The viewport is known before the objects exist, so portrait is already the variant when they
  // are made and given placements.
  engine.setViewport(360, 780);
  Object& canvas = Object::create("Canvas");
  canvas.setRectSize(1080, 1920);
  Placement full;
  full.anchorMin = {0, 0};
  full.anchorMax = {1, 1};
  full.sizing = Sizing::Stretch;
  canvas.setPlacement(Variant::Portrait, full);
  Object& bar = Object::create("Bar", &canvas);
  Placement top;
  // The placement says nothing of size, so the 1080 x 140 set on the bar afterwards must survive
  // being placed.
  top.anchorMin = top.anchorMax = {0.5f, 1};
  top.offsetMin = top.offsetMax = {0, -70};
  bar.setPlacement(Variant::Portrait, top);
  bar.setRectSize(1080, 140);
  Object& loose = Object::create("Loose", &canvas);
  loose.setLocalPosition({5, 6, 0});
  engine.setViewport(390, 844);  // a second report places everything again
  engine.setViewport(360, 780);
  // The order parent first, then child matters: the placed canvas is 2340 tall and its top lies
  // 1170 above its origin, which gives 1170 - 70 = 1100. Measured against the 1920 it was built
  // with, the bar would land at 890.
  EXPECT_EQ(bar.localPosition(), (Vec3{0, 1100, 0})) << "70 below the top of a 2340-tall canvas";
  EXPECT_EQ(bar.rectSize(), (Vec2{1080, 140}));
  EXPECT_EQ(loose.localPosition(), (Vec3{5, 6, 0}));
  EXPECT_FALSE(loose.hasRect()) << "an object without a placement is left as it is";
}

TEST_F(LayoutEngineTest, CopiesArePlacedAfterTheCodeThatMadeThemHasPlacedThem) {
  engine.setViewport(360, 780);
  engine.registerScene("S", [] {
    Object& holder = Object::create("Templates");
    holder.setActive(false);
    Object& cell = Object::create("Cell", &holder);
    cell.setRectSize(106, 106);
    // With place off, this placement changes the size and leaves the position to whoever set it.
    Placement grow;
    grow.size = Vec2{110, 110};
    grow.place = false;
    cell.setPlacement(Variant::Portrait, grow);
    Object& board = Object::create("Board");
    // The board makes its cell when it starts and places it by the template's size.
    struct Maker : Component {
      Object* from = nullptr;
      float sizeSeen = 0;
      // The copy must still show the template's built size of 106 here, since the game's code
      // computes positions from it: 106 * 4 = 424. Had the variant's size been applied already,
      // the copy would stand at 440.
      void onStart() override {
        Object& copy = Object::instantiate(*from, &gameObject());
        sizeSeen = copy.rectSize().x;
        copy.setName("Copy");
        copy.setLocalPosition({sizeSeen * 4, 0, 0});
      }
    };
    // Setting the template after add is early enough, because onStart runs once the scene has been
    // built.
    board.add<Maker>().from = &cell;
  });
  engine.loadScene("S");
  Object* copy = engine.find("Copy");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->localPosition(), (Vec3{424, 0, 0})) << "placed by the board with the size as built";
  EXPECT_EQ(copy->rectSize(), (Vec2{110, 110})) << "then resized once the start was over";
  EXPECT_EQ(engine.find("Cell")->rectSize(), (Vec2{110, 110})) << "hidden objects are placed too";
}

TEST_F(LayoutEngineTest, WhatAVariantLeavesUnsaidIsAsBuiltWhicheverVariantStoodBefore) {
  Object& label = Object::create("Label");
  label.setLocalPosition({10, 20, 3});
  label.setRectSize(200, 100);
  Object& badge = Object::create("Badge");  // no rectangle of its own until portrait gives it one
  // Portrait's placement changes position, size and scale all at once, so that leftovers of any of
  // them would show in the variants that follow.
  Placement small;
  small.anchorMin = small.anchorMax = {0.5f, 1};
  small.size = Vec2{300, 50};
  small.scale = 0.75f;
  label.setPlacement(Variant::Portrait, small);
  badge.setPlacement(Variant::Portrait, small);
  Placement moved;  // says where, and nothing of size or scale
  moved.anchorMin = moved.anchorMax = {0, 0};
  moved.offsetMin = moved.offsetMax = {40, 50};
  label.setPlacement(Variant::Wide, moved);

  engine.setViewport(1080, 1920);
  EXPECT_EQ(label.localScale(), (Vec3{0.75f, 0.75f, 0.75f}));
  EXPECT_EQ(label.rectSize(), (Vec2{300, 50}));
  EXPECT_TRUE(badge.hasRect());

  // Neither object has a placement for landscape, so both go back to how they were built. For the
  // badge that means losing the rectangle which portrait gave it.
  engine.setViewport(1920, 1080);  // landscape says nothing of either
  EXPECT_EQ(label.localPosition(), (Vec3{10, 20, 3}));
  EXPECT_EQ(label.localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(label.rectSize(), (Vec2{200, 100}));
  EXPECT_FALSE(badge.hasRect());

  // From portrait straight to wide, without landscape's reset in between. The wide placement names
  // a position alone, so scale and size must come from the object as built and not from portrait.
  engine.setViewport(1080, 1920);
  engine.setViewport(1080, 1440);
  // A placement works in x and y; the z of 3 stays as built.
  EXPECT_EQ(label.localPosition(), (Vec3{40, 50, 3}));
  EXPECT_EQ(label.localScale(), (Vec3{1, 1, 1})) << "not portrait's 0.75";
  EXPECT_EQ(label.rectSize(), (Vec2{200, 100}));

  // What the game's own code gives an object is part of it as built from then on.
  label.setLocalScale({2, 2, 2});
  // The variant's scale replaces the built one and is not multiplied with it: 0.75, not 1.5. The 2
  // is kept aside and comes back with landscape.
  engine.setViewport(1080, 1920);
  EXPECT_EQ(label.localScale(), (Vec3{0.75f, 0.75f, 0.75f}));
  engine.setViewport(1920, 1080);
  EXPECT_EQ(label.localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(label.localPosition(), (Vec3{10, 20, 3}));

  // A copy of a placed object remembers the original as built.
  engine.setViewport(1080, 1920);
  // The copy is taken while the label wears portrait's scale of 0.75 and size of 300 x 50. If
  // those were taken for its built state, the landscape checks below would find them instead of 2
  // and 200 x 100.
  Object& copy = Object::instantiate(label);
  engine.setViewport(1920, 1080);
  EXPECT_EQ(copy.localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(copy.rectSize(), (Vec2{200, 100}));
}

}  // namespace

namespace {
TEST_F(LayoutEngineTest, AnObjectsOwnPlacementCanBeGivenBackToIt) {
  Object& o = Object::create("O");
  Placement p;
  // The values 3 and 4 differ from each other, so swapped coordinates in a copy would show too.
  p.offsetMin = p.offsetMax = {3, 4};
  o.setPlacement(Variant::Portrait, p);
  o.setPlacement(Variant::Wide, p);
  // Each call replaces the object's placements; the one passed in must outlive that.
  o.setPlacement(Variant::Landscape, *o.placement(Variant::Portrait));
  // The hardest case: the placement passed in is the very one being replaced, so its values must
  // be taken before the old one is let go.
  o.setPlacement(Variant::Wide, *o.placement(Variant::Wide));
  EXPECT_EQ(o.placement(Variant::Landscape)->offsetMin, (Vec2{3, 4}));
  EXPECT_EQ(o.placement(Variant::Wide)->offsetMax, (Vec2{3, 4}));
}
}  // namespace
