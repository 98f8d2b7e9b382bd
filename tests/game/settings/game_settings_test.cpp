// The settings singleton: level keys, flags, and what a duplicate may not change.
#include <gtest/gtest.h>

#include "TestHost.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/settings/GameSettings.h"

using engine::Engine;
using engine::Object;

namespace {

constexpr std::array<bool, 9> kAllNineKeys{true, true, true, true, true, true, true, true, true};
// Each test begins with an emptied log and a freshly loaded "Menu" scene whose builder adds one
// GameSettings. The builder stays registered, so a test can load "Menu" a second time to produce a
// duplicate.
class GameSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::clear();
    engine.registerScene("Menu", [] { Object::create("GameSettings").add<GameSettings>(); });
    engine.loadScene("Menu");
  }
  // Looks the singleton up on every call, so a test that reloads the scene checks whatever
  // Instance points to by then.
  GameSettings& settings() { return *GameSettings::Instance; }
  // Must stay declared before the engine, which is constructed with a reference to it and
  // destroyed first.
  TestHost host;
  Engine engine{host};
};
}  // namespace

TEST_F(GameSettingsTest, LevelKeysMapBothWaysAndAnythingElseIsNoLevel) {
  struct Case {
    const char* key;
    const char* readBack;
  } cases[] = {{"Easy", "Easy"}, {"Medium", "Medium"}, {"Hard", "Hard"}, {"VeryHard", "VeryHard"},
               {"easy", " "},    {"Very Hard", " "},   {"", " "},        {" ", " "}};
  for (const auto& c : cases) {
    // Emptied for each case so that the count below covers one set and one read: "Hard" leaves 0
    // lines, "easy" leaves 1.
    engine::Log::clear();
    settings().setGameMode(std::string(c.key));
    EXPECT_EQ(settings().getGameMode(), c.readBack) << c.key;
    bool unset = std::string(c.readBack) == " ";
    ASSERT_EQ(engine::Log::lines().size(), unset ? 1u : 0u) << c.key;
    if (unset) {
      EXPECT_EQ(engine::Log::lines()[0].text, "ERROR: Game Level is not set !");
      EXPECT_EQ(engine::Log::lines()[0].level, engine::LogLevel::Error);
    }
  }
}

// The error is not reported just once: two reads give two lines.
TEST_F(GameSettingsTest, BeforeAnyLevelEveryReadLogsTheError) {
  EXPECT_EQ(settings().getGameMode(), " ");
  EXPECT_EQ(settings().getGameMode(), " ");
  EXPECT_EQ(engine::Log::lines().size(), 2u);
}

TEST_F(GameSettingsTest, SettingAnyLevelMarksAllNineKeysActive) {
  // A value-initialised array holds nine false, so no key is active until a level is set.
  EXPECT_EQ(settings().numberButtonActiveStates, (std::array<bool, 9>{}));
  settings().setGameMode(GameSettings::NOTE_SET);
  EXPECT_EQ(settings().numberButtonActiveStates, kAllNineKeys);
}

TEST_F(GameSettingsTest, ExitAfterWonClearsTheContinueFlagEitherWay) {
  for (bool set : {true, false}) {
    // Raised again in each pass; otherwise the second would find the flag already cleared by the
    // first.
    settings().setContinuePreviousGame(true);
    settings().setExitAfterWon(set);
    EXPECT_EQ(settings().getExitAfterWon(), set);
    EXPECT_FALSE(settings().getContinuePreviousGame());
  }
}

TEST_F(GameSettingsTest, ADuplicateInALaterSceneRemovesItselfAndChangesNothing) {
  settings().setGameMode(GameSettings::HARD);
  settings().setPause(true);
  settings().setContinuePreviousGame(true);
  settings().setExitAfterWon(true);  // also clears continue
  settings().setContinuePreviousGame(true);
  GameSettings* first = GameSettings::Instance.get();
  // Runs the builder again while the first instance is still alive, which makes the duplicate.
  engine.loadScene("Menu");
  EXPECT_EQ(GameSettings::Instance.get(), first);
  EXPECT_EQ(settings().getGameMode(), "Hard");
  EXPECT_TRUE(settings().getPaused());
  EXPECT_TRUE(settings().getContinuePreviousGame());
  EXPECT_TRUE(settings().getExitAfterWon());
  // The new scene's root object outlives its component, so it can still be asked for one.
  Object* copy = engine.sceneRoots().at(0).get();
  EXPECT_EQ(copy->get<GameSettings>(), nullptr) << "the copy's component removed itself";
}

// Needs an engine of its own, since the values must be set inside the scene builder, before the
// start step runs within loadScene. The level goes in as EASY and reads back as " ", while the
// exit flag stays true.
TEST(GameSettingsStart, ResetsLevelAndContinueButNotExitAfterWin) {
  TestHost freshHost;
  Engine fresh{freshHost};
  fresh.registerScene("Menu", [] {
    auto& s = Object::create("GameSettings").add<GameSettings>();
    // Fields as a scene might leave them before the start step.
    s.setGameMode(GameSettings::EASY);
    s.setContinuePreviousGame(true);
    s.setExitAfterWon(true);
  });
  fresh.loadScene("Menu");
  EXPECT_FALSE(GameSettings::Instance->getContinuePreviousGame());
  EXPECT_TRUE(GameSettings::Instance->getExitAfterWon());
  EXPECT_EQ(GameSettings::Instance->getGameMode(), " ");
}
