// Menu actions, the back key in both scenes, and the one sound player across scene loads.
#include "engine/Button.h"
#include "rules/Clock.h"
#include "rules/SceneKit.h"
#include "screens/MenuButtons.h"
#include "screens/PauseMenu.h"

using engine::Object;

namespace {

// The state of the number buttons expected after any level action: all nine usable.
constexpr std::array<bool, 9> kAllNineKeys{true, true, true, true, true, true, true, true, true};

// Two small scenes stand in for the real ones, with just the panels, clock and `MenuButtons` that
// the back key deals with. The builders run again at each load, so a reference to a scene object
// should be fetched after the load that made it.
class MenuFlowTest : public kit::GameWorld {
 protected:
  void SetUp() override {
    kit::GameWorld::SetUp();
    // The builder is set after the base set-up and before the load below, so that this menu is the
    // one the load creates.
    menu_ = [] {
      Object& main = kit::panel("MainPanel");
      kit::panel("HowToPanel", nullptr, false);
      Object::create("MenuButtons").add<MenuButtons>().mainMenu = main;
    };
    engine.registerScene("GameScene", [] {
      Object& c = Object::create("Clock");
      c.add<engine::Text>();
      c.add<Clock>();
      Object& pause = kit::panel("PausePanel", nullptr, false);
      pause.add<PauseMenu>().textClock = kit::label("PauseTime", &pause);
      kit::panel("GameOverPanel", nullptr, false);
      // Unlike in the menu scene, `mainMenu` is not set here, so back has no main panel to return
      // to or to quit from.
      Object::create("MenuButtons").add<MenuButtons>();
    });
    engine.loadScene("MainMenu");
    // Sounds from loading are dropped, so that `clicks()` counts from zero in each test.
    engine.clearPlayedSounds();
  }
  MenuButtons& menu() { return *engine.find("MenuButtons")->get<MenuButtons>(); }
  Object& obj(const char* name) { return *engine.find(name); }
  // The key is handled in the frame that follows, which also lasts a quarter of a second for
  // whatever is timed.
  void back() {
    engine.pressKey(engine::Key::Escape);
    engine.runFrame(0.25f);
  }
  // As a scene binds it: a button whose action calls the operation, tapped.
  void press(std::function<void(MenuButtons&)> operation) {
    Object& o = Object::create("Bound");
    MenuButtons* target = &menu();
    o.add<engine::Button>().onClick([target, operation] { operation(*target); });
    engine.tapObject(o);
  }
  // Needs a loaded scene with a `Clock`, because the static instance is used without a check.
  std::string clockText() { return Clock::instance->getCurrentTimeText()->text(); }
};

}  // namespace

TEST_F(MenuFlowTest, LevelActionsSetTheLevelAndLoadTheGameLeavingTheFlags) {
  struct Case {
    std::function<void(MenuButtons&)> operation;
    const char* level;
  } cases[] = {
      {[](MenuButtons& m) { m.LoadEasyGame("GameScene"); }, "Easy"},
      {[](MenuButtons& m) { m.LoadMediumGame("GameScene"); }, "Medium"},
      {[](MenuButtons& m) { m.LoadHardGame("GameScene"); }, "Hard"},
      {[](MenuButtons& m) { m.LoadVeryHardGame("GameScene"); }, "VeryHard"},
  };
  for (const auto& c : cases) {
    // The case before ended in the game scene, so each one goes back to the menu first.
    engine.loadScene("MainMenu");
    engine.clearPlayedSounds();
    // Both flags are set to true beforehand, so a level action that cleared either of them would
    // show.
    settings().setContinuePreviousGame(true);
    settings().setPause(true);
    press(c.operation);
    EXPECT_EQ(engine.activeSceneName(), "GameScene") << c.level;
    EXPECT_EQ(settings().getGameMode(), c.level);
    EXPECT_EQ(settings().numberButtonActiveStates, kAllNineKeys);
    EXPECT_TRUE(settings().getContinuePreviousGame()) << "a level action leaves the continue flag";
    EXPECT_TRUE(settings().getPaused()) << "and the pause flag";
    EXPECT_EQ(clicks(), 1u) << c.level;
  }
  press([](MenuButtons& m) { m.LoadScene("MainMenu"); });
  EXPECT_EQ(engine.activeSceneName(), "MainMenu");
  // The level is still that of the last case, VeryHard.
  EXPECT_EQ(settings().getGameMode(), "VeryHard") << "loading a scene by name keeps the level";
}

// Each operation clicks once by itself, so four presses give four clicks.
TEST_F(MenuFlowTest, FlagActionsClickOnceAndChangeOnlyTheirFlag) {
  press([](MenuButtons& m) { m.continuePreviousGame(true); });
  EXPECT_TRUE(settings().getContinuePreviousGame());
  press([](MenuButtons& m) { m.setPause(true); });
  EXPECT_TRUE(settings().getPaused());
  // This sets its own flag and also clears the continue flag that the first press set.
  press([](MenuButtons& m) { m.exitAfterWon(); });
  EXPECT_TRUE(settings().getExitAfterWon());
  EXPECT_FALSE(settings().getContinuePreviousGame()) << "leaving after a win is no continued game";
  EXPECT_EQ(engine.activeSceneName(), "MainMenu") << "exitAfterWon loads nothing";
  Object& panel = obj("HowToPanel");
  // The panel starts hidden and has to stay so: it is only kept for later.
  press([&panel](MenuButtons& m) { m.continueAfterGameOver(&panel); });
  EXPECT_FALSE(panel.activeSelf()) << "continueAfterGameOver only remembers its panel";
  EXPECT_EQ(clicks(), 4u);
}

// The main panel is what the player sees after the load, so back has nothing to close and leaves
// the game in silence.
TEST_F(MenuFlowTest, BackOnTheMainPanelQuitsWithoutAClick) {
  back();
  EXPECT_TRUE(engine.hasQuit());
  EXPECT_EQ(clicks(), 0u);
}

TEST_F(MenuFlowTest, BackFromASecondPanelReturnsToTheMainOneThenQuits) {
  Object& how_to = obj("HowToPanel");
  Object& main = obj("MainPanel");
  press([&](MenuButtons& m) {
    m.deActivateObject(&main);
    m.activateObject(&how_to);
  });
  // One tap, two clicks: the sound comes from the operations and not from the button.
  ASSERT_EQ(clicks(), 2u);
  back();
  EXPECT_FALSE(engine.hasQuit());
  EXPECT_FALSE(how_to.activeSelf());
  EXPECT_TRUE(main.activeSelf());
  // Back adds two clicks to the two before, one for the panel it hides and one for the main panel
  // it shows. The second back below quits and adds none.
  EXPECT_EQ(clicks(), 4u);
  back();
  EXPECT_TRUE(engine.hasQuit());
  EXPECT_EQ(clicks(), 4u);
}

// When the panel shown last is the main one, back must not treat it as a second panel to be
// closed.
TEST_F(MenuFlowTest, BackAfterShowingTheMainPanelItselfQuits) {
  Object& main = obj("MainPanel");
  press([&](MenuButtons& m) { m.activateObject(&main); });
  back();
  EXPECT_TRUE(engine.hasQuit());
}

TEST_F(MenuFlowTest, BackInTheGameClosesThePauseAndTheClockRunsAgain) {
  engine.loadScene("GameScene");
  Object& pause = obj("PausePanel");
  engine.runFrame(2.0f);
  press([&](MenuButtons& m) {  // the pause control's three actions
    m.setPause(true);
    m.activateObject(&pause);
  });
  // Copies the clock's time into the pause panel at this moment. It is a single copy, as the last
  // check of this test shows.
  engine.find("PausePanel")->get<PauseMenu>()->DisplayTime();
  // Three seconds under pause must not reach the clock, which stays at 2.
  engine.runFrame(3.0f);
  EXPECT_EQ(clockText(), "00:00:02");
  EXPECT_EQ(obj("PauseTime").get<engine::Text>()->text(), "00:00:02");
  engine.clearPlayedSounds();

  back();  // the clock updates before the back key, so this frame is not counted
  EXPECT_FALSE(settings().getPaused());
  EXPECT_FALSE(pause.activeSelf());
  // One click for lifting the pause and one for hiding the panel.
  EXPECT_EQ(clicks(), 2u);
  engine.runFrame(1.0f);
  // 2 seconds before the pause and 1 after it.
  EXPECT_EQ(clockText(), "00:00:03");
  EXPECT_EQ(obj("PauseTime").get<engine::Text>()->text(), "00:00:02") << "the pause panel does not follow the clock";
}

// `MenuButtons` still remembers the pause panel after its own control has closed it. A later back
// therefore acts on that panel again and lifts the pause flag, even though a game over is what set
// it.
TEST_F(MenuFlowTest, BackInTheGameAfterAPauseUnfreezesAGameOverButLeavesItsPanel) {
  engine.loadScene("GameScene");
  Object& pause = obj("PausePanel");
  press([&](MenuButtons& m) {  // pause, then resume with the panel's own control
    m.setPause(true);
    m.activateObject(&pause);
    m.setPause(false);
    m.deActivateObject(&pause);
  });
  engine.runFrame(1.0f);
  GameEvents::OnGameOverMethod();
  // The panel is shown directly and not through `activateObject`, so it does not replace the pause
  // panel as the one remembered.
  obj("GameOverPanel").setActive(true);
  engine.runFrame(1.0f);
  ASSERT_EQ(clockText(), "00:00:01");
  engine.clearPlayedSounds();

  back();
  EXPECT_FALSE(settings().getPaused());
  EXPECT_TRUE(obj("GameOverPanel").activeSelf());
  // Two clicks again, although the pause panel was already hidden: back carries out both actions
  // whatever the panel's state.
  EXPECT_EQ(clicks(), 2u);
  EXPECT_EQ(clockText(), "00:00:01") << "the back key runs after the clock in this frame";
  engine.runFrame(1.0f);
  EXPECT_EQ(clockText(), "00:00:02");
}

// The counterpart of the test above: no panel was ever shown through `MenuButtons`, so back finds
// none to act on and leaves the pause flag as it is.
TEST_F(MenuFlowTest, BackInTheGameWithNoPanelShownDoesNothing) {
  engine.loadScene("GameScene");
  settings().setPause(true);
  obj("GameOverPanel").setActive(true);
  back();
  EXPECT_TRUE(settings().getPaused());
  EXPECT_TRUE(obj("GameOverPanel").activeSelf());
  EXPECT_EQ(clicks(), 0u);
  EXPECT_FALSE(engine.hasQuit());
}

TEST_F(MenuFlowTest, OneSoundPlayerAcrossMenuGameMenuAndQuickClicksOverlap) {
  AudioManager* first = AudioManager::Instance.get();
  Object& kept = first->gameObject();
  engine.registerScene(
      "GameScene", [] { Object::create("SoundCopy").add<AudioManager>().ButtonClick = engine::AudioClip{"other"}; });
  engine.loadScene("GameScene");
  EXPECT_EQ(AudioManager::Instance.get(), first);
  EXPECT_NE(engine.find("SoundCopy"), nullptr) << "the copy's object stays";
  EXPECT_EQ(engine.find("SoundCopy")->get<AudioManager>(), nullptr) << "the copy removed itself";
  engine.loadScene("MainMenu");
  EXPECT_EQ(AudioManager::Instance.get(), first);
  EXPECT_EQ(kept.get<AudioManager>(), first);

  int sources = 0;
  for (size_t i = 0; i < kept.componentCount(); ++i)
    sources += engine::Object::as<engine::AudioSource>(kept.componentAt(i)) != nullptr;
  EXPECT_EQ(sources, 1) << "one audio source, added at the first start";

  engine.clearPlayedSounds();
  AudioManager::Instance->PlayButtonClick();
  AudioManager::Instance->PlayButtonClick();
  ASSERT_EQ(engine.playedSounds().size(), 2u);
  for (const auto& s : engine.playedSounds()) {
    EXPECT_EQ(s.clip, "click");
    EXPECT_EQ(s.volume, 1.0f);
    EXPECT_EQ(s.time, engine.playedSounds()[0].time) << "the second does not wait for the first";
  }
}
