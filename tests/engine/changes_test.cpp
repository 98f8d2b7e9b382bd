// The per-frame list of changes a mirroring front end reads, when no mirror is attached: the
// headless runner switches the journal off, and a mirror may attach later.
#include <gtest/gtest.h>

#include <string>

#include "TestHost.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/View.h"

using namespace engine;

namespace {

class ChangesWithoutMirror : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.journal().setEnabled(false);
    engine.registerScene("One", [] {
      auto& key = Object::create("Key");
      key.setRectSize(100, 100);
      key.add<Image>();
      key.add<Button>();
      Object::create("Label", &key).add<Text>().setText("5");
      Object::create("Gone");
    });
    engine.loadScene("One");
  }
  TestHost host;
  Engine engine{host};
};

TEST_F(ChangesWithoutMirror, NothingIsKeptAndTheListIsEmpty) {
  engine.find("Label")->get<Text>()->setText("6");
  engine.find("Key")->setRectSize(120, 120);
  engine.tapAt(10, 10);
  Object::remove(*engine.find("Gone"));
  engine.runFrame(0.1f);
  EXPECT_TRUE(engine.journal().empty());
  EXPECT_EQ(takeChangesJson(engine), "[]");
  EXPECT_EQ(takeChangesJson(engine), "[]");
}

TEST_F(ChangesWithoutMirror, AMirrorAttachedLaterHearsOnlyLaterChangesEachInFull) {
  engine.find("Label")->get<Text>()->setText("6");  // before anyone mirrors: not listed
  engine.journal().setEnabled(true);
  EXPECT_EQ(takeChangesJson(engine), "[]");

  Object& label = *engine.find("Label");
  label.get<Text>()->setText("7");
  const std::string changes = takeChangesJson(engine);
  const std::string id = "\"id\":" + std::to_string(label.id()) + ",";
  EXPECT_EQ(changes.find("[{" + id), 0u) << changes;  // the label's entry, first and alone
  EXPECT_EQ(changes.find("\"id\":", 3), std::string::npos) << changes;
  EXPECT_NE(changes.find("\"name\":\"Label\""), std::string::npos) << changes;  // its full state
  EXPECT_NE(changes.find("\"text\":\"7\""), std::string::npos) << changes;
  EXPECT_EQ(takeChangesJson(engine), "[]");
}

}  // namespace

// The whole scene again, for a front end that reads it a second time: every object once, each in
// the same full state a change entry gives it, parents before their children and the kept roots
// after the scene's; what changed meanwhile is still to be taken.
TEST(SceneState, EveryObjectInFullParentsFirstAndTheChangesStayToBeTaken) {
  TestHost host;
  Engine engine{host};
  engine.registerScene("One", [] {
    auto& key = Object::create("Key");
    key.setRectSize(100, 100);
    key.add<Image>();
    key.add<Button>();
    Object::create("Label", &key).add<Text>().setText("5");
    Object::create("Badge").keepAcrossSceneLoads();
    Object::create("Last");
  });
  engine.loadScene("One");
  const std::string first = takeChangesJson(engine);
  EXPECT_EQ(sceneStateJson(engine).size(), first.size()) << "the same entries as the first changes, no more";

  Object& label = *engine.find("Label");
  label.get<Text>()->setText("6");
  const std::string state = sceneStateJson(engine);
  const auto at = [&](const char* name) { return state.find(std::string("\"name\":\"") + name + "\""); };
  for (const char* name : {"Key", "Label", "Last", "Badge"}) {
    ASSERT_NE(at(name), std::string::npos) << name << " in " << state;
  }
  EXPECT_LT(at("Key"), at("Label"));
  EXPECT_LT(at("Label"), at("Last"));
  EXPECT_LT(at("Last"), at("Badge"));
  EXPECT_NE(state.find(R"("text":{"text":"6")"), std::string::npos) << state;
  EXPECT_EQ(state.find("removed"), std::string::npos) << state;

  const std::string changes = takeChangesJson(engine);
  EXPECT_EQ(changes.find("[{\"id\":" + std::to_string(label.id()) + ","), 0u) << changes;
  EXPECT_NE(changes.find(R"("text":{"text":"6")"), std::string::npos) << changes;
  EXPECT_EQ(takeChangesJson(engine), "[]");
}
