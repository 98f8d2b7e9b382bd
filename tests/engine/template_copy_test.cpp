// Template copies: only the component types marked for it are copied, on every target of the
// game (engine/Object.h).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "TestHost.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"

using namespace engine;

namespace {

// The alias names the type itself. Derived inherits it, but there it still names Marked and not
// Derived, so the two can be told apart at compile time.
struct Marked : Component {
  using CopiedFromTemplates = Marked;
  // Zero in a newly made component, so the 7 set in the test shows that the copy carries state and
  // not just the type.
  int value = 0;
};
// Inherits its base's mark, which does not make it copied.
struct Derived : Marked {};
struct Plain : Component {};

// Checked while compiling: a wrong answer for one of these types stops the build before a test can
// run.
static_assert(markedForTemplateCopies<Marked>());
static_assert(markedForTemplateCopies<Image>());
static_assert(!markedForTemplateCopies<Derived>());
static_assert(!markedForTemplateCopies<Plain>());

class TemplateCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::clear();
    engine.registerScene("One", [] {});
    engine.loadScene("One");
  }
  // Declared before the engine, which takes a reference to it: members are built in this order and
  // destroyed in reverse.
  TestHost host;
  Engine engine{host};
};

TEST_F(TemplateCopyTest, MarkedTypesAreCopiedAndARemovedUnmarkedOneIsNoObstacle) {
  Object& tmpl = Object::create("Template");
  tmpl.add<Marked>().value = 7;
  Object& child = Object::create("Child", &tmpl);
  child.add<Image>().setPicture("cell");
  // Plain is unmarked and would stop the copy if it were still attached; removing it first leaves
  // just an empty slot behind.
  Object::remove(child.add<Plain>());

  Object& copy = Object::instantiate(tmpl);
  ASSERT_NE(copy.get<Marked>(), nullptr);
  EXPECT_EQ(copy.get<Marked>()->value, 7);
  Object* copiedChild = copy.findChild("Child");
  ASSERT_NE(copiedChild, nullptr);
  ASSERT_NE(copiedChild->get<Image>(), nullptr);
  EXPECT_EQ(copiedChild->get<Image>()->picture(), "cell");
  // Two slots: the Image's, and the empty one Plain left.
  EXPECT_EQ(copiedChild->componentCount(), 2u) << "the removed component's slot stays, empty";
  EXPECT_EQ(copiedChild->get<Plain>(), nullptr);
}

TEST_F(TemplateCopyTest, AnUnmarkedTypeAnywhereInTheTemplateStopsTheCopyBeforeAnythingIsMade) {
  struct Case {
    const char* what;
    bool onChild;
    bool derived;
    const char* typeName;
  };
  for (const Case& c : {Case{"on the template itself", false, false, "Plain"}, Case{"on a child", true, false, "Plain"},
                        Case{"a marked type's subclass", false, true, "Derived"}}) {
    SCOPED_TRACE(c.what);
    Object& tmpl = Object::create("Template");
    tmpl.add<Marked>();
    // The component under test goes here; the template itself is always what gets copied, so the
    // child case needs the check to look below the root.
    Object& holder = c.onChild ? Object::create("Child", &tmpl) : tmpl;
    if (c.derived) {
      holder.add<Derived>();
    } else {
      holder.add<Plain>();
    }
    Object& board = Object::create("Board");
    // The last id handed out before the attempt. If it is 12, "After" must get 13; an object made
    // by a half copy would have taken 13 and pushed it higher. Board is created earlier so that it
    // does not count.
    const unsigned before = Object::create("Before").id();
    try {
      Object::instantiate(tmpl, &board);
      // Reached only when nothing was thrown. It does not end the test, so the checks after the
      // catch still run.
      ADD_FAILURE() << "the copy was made";
    } catch (const std::logic_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string(c.typeName) + " cannot be copied from a template in this build");
    }
    EXPECT_EQ(board.childCount(), 0u);
    EXPECT_EQ(Object::create("After").id(), before + 1) << "no object of a half copy was made";
  }
}

}  // namespace
