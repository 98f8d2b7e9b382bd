// The win, game-over and continue panels: the time they show and when.
#include "engine/Button.h"
#include "engine/Engine.h"
#include "game/events/BusProbe.h"
#include "rules/Clock.h"
#include "rules/Lives.h"
#include "rules/SceneKit.h"
#include "screens/ContinueButton.h"
#include "screens/GameOverMenu.h"
#include "screens/GameWon.h"

using engine::Object;

namespace {

class PanelsTest : public kit::GameWorld {
 protected:
  static void addClock() {
    Object& c = Object::create("Clock");
    c.add<engine::Text>().setText("00:00:00");
    c.add<Clock>();
  }
  static void addWinPanel() {
    // `GameWon` sits on an object of its own and not on the panel it shows, so hiding the panel
    // does not switch off the part that listens for the completion.
    Object& host = Object::create("WinController");
    auto& won = host.add<GameWon>();
    Object& panel = kit::panel("WinPanel");  // the scene may bring it shown: start hides it
    won.win_popup = panel;
    won.textClock = kit::label("WinTime", &panel);
  }
  std::string text(const char* name) { return engine.find(name)->get<engine::Text>()->text(); }
  bool shown(const char* name) { return engine.find(name)->activeSelf(); }

  // The continue control as the main menu holds it: its button, its two labels.
  // Loads the menu at once, or only sets up what it holds (for a load that comes later).
  void playMenuWithContinue(bool load = true) {
    menu_ = [] {
      Object& control = kit::panel("Continue");
      control.add<engine::Button>();
      auto& cont = control.add<ContinueButton>();
      cont.textTime = kit::label("ContinueTime", &control, "time");
      cont.textlevel = kit::label("ContinueLevel", &control, "level");
    };
    if (load) engine.loadScene("MainMenu");
  }
};

}  // namespace

TEST_F(PanelsTest, TheWinPanelShowsTheTimeAtCompletionAndTheClockStops) {
  // Whichever is added first starts first, so both orders are played: the panel must show the
  // right time whether the clock stops before or after it hears the event.
  for (bool clock_first : {true, false}) {  // the two hear the completion in either order
    playScene([clock_first] {
      if (clock_first) addClock();
      addWinPanel();
      if (!clock_first) addClock();
    });
    EXPECT_FALSE(shown("WinPanel"));
    EXPECT_EQ(text("WinTime"), "00:00:00");
    // 61.25 seconds read as 00:01:01, since fractions of a second are dropped.
    engine.runFrame(61.25f);
    GameEvents::OnBoardCompletedMethod();
    EXPECT_TRUE(shown("WinPanel"));
    EXPECT_EQ(text("WinTime"), "00:01:01") << clock_first;
    engine.runFrame(5.0f);
    EXPECT_EQ(text("Clock"), "00:01:01");
    EXPECT_EQ(text("WinTime"), "00:01:01");
  }
}

TEST_F(PanelsTest, TheWinPanelHearsTheCompletionWhileItsPanelIsHidden) {
  playScene([] {
    addClock();
    addWinPanel();
  });
  engine.loadScene("GameScene");
  // The scene has been loaded twice. Listeners left over from the first load would make this 4.
  EXPECT_EQ(bus_probe::subscribers(GameEvents::OnBoardCompleted), 2u)
      << "clock and win panel, once each after a reload";
  GameEvents::OnBoardCompletedMethod();
  EXPECT_TRUE(shown("WinPanel"));
}

TEST_F(PanelsTest, TheGameOverPanelCopiesTheFrozenTimeWhenTheLastLifeGoes) {
  playScene([] {
    addClock();
    Object& panel = kit::panel("GameOverPanel", nullptr, false);
    // `GameOverMenu` sits on the hidden panel itself and copies the time when the panel is shown.
    // The "--" tells an untouched label from a copied time.
    panel.add<GameOverMenu>().textClock = kit::label("GameOverTime", &panel, "--");
    Object& lives_object = Object::create("Lives");
    Lives& lives = lives_object.add<Lives>();
    lives.game_over_popup = panel;
    // Three icons stand for three lives, all hidden until a mistake is made.
    for (int i = 0; i < 3; ++i) {
      Object& icon = Object::create("Life" + std::to_string(i), &lives_object);
      icon.setActive(false);
      lives.error_images.push_back(icon);
    }
  });
  engine.runFrame(12.6f);
  GameEvents::OnWrongNumberMethod();
  GameEvents::OnWrongNumberMethod();
  EXPECT_EQ(text("GameOverTime"), "--") << "a hidden panel copies nothing";
  // The third mistake takes the last life, which shows the panel and stops the clock at 12.6
  // seconds, read as 12.
  GameEvents::OnWrongNumberMethod();
  EXPECT_TRUE(shown("GameOverPanel"));
  EXPECT_EQ(text("GameOverTime"), "00:00:12");
  engine.runFrame(30.0f);
  EXPECT_EQ(text("Clock"), "00:00:12");
  EXPECT_EQ(text("GameOverTime"), "00:00:12");

  // Shown again later (after a continue and a second game over), it copies the time anew.
  engine.find("GameOverPanel")->setActive(false);
  Lives::instance->ResetLives();
  // The game over had set the pause flag; without this the clock would stay at 12.
  settings().setPause(false);
  engine.runFrame(60.0f);
  for (int i = 0; i < 3; ++i) GameEvents::OnWrongNumberMethod();
  // 12.6 + 60 = 72.6 seconds, read as one minute and twelve.
  EXPECT_EQ(text("GameOverTime"), "00:01:12");
}

TEST_F(PanelsTest, WithNoSavedGameTheContinueControlIsOffAndBlank) {
  playMenuWithContinue();
  auto* button = engine.find("Continue")->get<engine::Button>();
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(text("ContinueTime"), " ");
  EXPECT_EQ(text("ContinueLevel"), " ");
  // A button that is not interactable refuses the tap, and `tapObject` reports that with false.
  EXPECT_FALSE(engine.tapObject(*engine.find("Continue")));
}

TEST_F(PanelsTest, TheContinueControlShowsTheSavedTimeAndLevelAndSetsTheLevel) {
  // A control of another scene that leads to the menu in the middle of a frame.
  struct LeadsToTheMenu : engine::Component {
    void onUpdate() override { engine::Scenes::load("MainMenu"); }
  };
  engine.registerScene("Leaving", [] { Object::create("Leave").add<LeadsToTheMenu>(); });
  struct Case {
    const char* time;
    const char* level;
    float frame;
    bool in_the_frame;  // the menu starts in that frame, or from input after it
    const char* shown;
    const char* mode;  // what setGameData leaves in the settings
  } cases[] = {
      {"3725.2", "Hard", 0.0f, true, "01:02:05", "Hard"},
      {"3725.2", "Hard", 0.5f, true, "01:02:05", "Hard"},
      {"59.5", "VeryHard", 0.5f, true, "00:01:00", "VeryHard"},  // the frame it starts in is added
      // Input after a long frame belongs to the next one: a display frame, not the wait before.
      {"59.5", "VeryHard", 0.5f, false, "00:00:59", "VeryHard"},
      {"59.99", "VeryHard", 0.5f, false, "00:01:00", "VeryHard"},
      // Not a level key: no game a continue would give, so none is offered; a file that appears
      // after the menu started gives no level.
      {"0", "easy", 0.0f, true, " ", " "},
  };
  for (const auto& c : cases) {
    kit::writeSavedGame(c.time, c.level, 1);
    if (c.in_the_frame) {
      engine.loadScene("Leaving");
      playMenuWithContinue(false);
      engine.runFrame(c.frame);
    } else {
      engine.runFrame(c.frame);
      playMenuWithContinue();
    }
    ASSERT_NE(engine.find("Continue"), nullptr);
    const bool offered = std::string(c.shown) != " ";
    EXPECT_EQ(engine.find("Continue")->get<engine::Button>()->interactable(), offered);
    EXPECT_EQ(text("ContinueTime"), c.shown) << c.time << " + " << c.frame;
    EXPECT_EQ(text("ContinueLevel"), offered ? c.level : " ");
    if (!offered) kit::writeSavedGame(c.time, c.level, 1);
    engine.find("Continue")->get<ContinueButton>()->setGameData();
    EXPECT_EQ(settings().getGameMode(), c.mode) << c.level;
  }
}
