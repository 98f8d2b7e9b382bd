// Objects are found by their ids while they live, whatever was removed before or around them.
#include <gtest/gtest.h>

#include <vector>

#include "TestHost.h"
#include "engine/Engine.h"

using namespace engine;

namespace {

TEST(ObjectIds, FoundWhileTheyLiveAndNotAfter) {
  TestHost host;
  Engine engine{host};
  std::vector<Object*> objects;
  std::vector<unsigned> ids;
  for (int i = 0; i < 40; ++i) {
    Object& o = Object::create("Object");
    objects.push_back(&o);
    ids.push_back(o.id());
  }
  EXPECT_EQ(engine.findById(0), nullptr);
  EXPECT_EQ(engine.findById(ids.back() + 1), nullptr);

  // Remove most of them in an uneven pattern, so that the removed outnumber the living.
  std::vector<bool> alive(objects.size(), true);
  for (size_t i = 0; i < objects.size(); ++i) {
    if (i % 5 != 0 || i == 15) {
      Object::remove(*objects[i]);
      alive[i] = false;
    }
  }
  engine.runFrame(0.016f);
  for (size_t i = 0; i < objects.size(); ++i) {
    EXPECT_EQ(engine.findById(ids[i]), alive[i] ? objects[i] : nullptr) << "object " << i;
  }

  // Objects made after the removals are found too, and the earlier survivors still are.
  Object& later = Object::create("Later");
  EXPECT_GT(later.id(), ids.back());
  EXPECT_EQ(engine.findById(later.id()), &later);
  EXPECT_EQ(engine.findById(ids[0]), objects[0]);
  EXPECT_EQ(engine.findById(ids[35]), objects[35]);
}

}  // namespace
