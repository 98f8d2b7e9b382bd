// Lives: one icon per wrong entry, game over when none is left, a continued game's count, reset.
#include "rules/Lives.h"

#include <algorithm>

#include "game/events/BusProbe.h"
#include "rules/SceneKit.h"

using engine::Object;

namespace {

// Runs inside the game-over event and records whether the panel is up at that moment. As a free
// function bound to just the vector, it reaches the scene through the current engine; the lookup
// has to find the panel while it is still inactive.
void notePanel(std::vector<bool>* up) { up->push_back(engine::Engine::current().find("GameOverPanel")->activeSelf()); }

class LivesTest : public kit::GameWorld {
 protected:
  // The lives and their icons; the game-over panel is the scene's.
  static Object& makeLives(Object& popup) {
    Object& o = Object::create("Lives");
    // The icons and the panel are wired up only after the component is added, so Lives can rely on
    // them from its start on, not while it is being added.
    Lives& lives = o.add<Lives>();
    for (int i = 0; i < 3; ++i) {
      Object& icon = Object::create("Life" + std::to_string(i), &o);
      icon.setActive(false);
      lives.error_images.push_back(icon);
    }
    lives.game_over_popup = popup;
    return o;
  }
  // The recorder subscribes after the load, so a game over raised during loading would not appear
  // in bus.lines. Each call subscribes it again; a test that calls this twice must clear the bus
  // in between, or every event is recorded twice.
  void playLives() {
    playScene([] { makeLives(kit::panel("GameOverPanel", nullptr, false)); });
    bus.listen();
  }
  Lives& lives() { return *Lives::instance; }
  Object& popup() { return *engine.find("GameOverPanel"); }
  std::vector<bool> icons() {
    std::vector<bool> shown;
    for (auto& icon : lives().error_images) shown.push_back(icon->activeSelf());
    return shown;
  }
  int gameOvers() const { return static_cast<int>(std::count(bus.lines.begin(), bus.lines.end(), "game over")); }

  kit::BusRecorder bus;
};

}  // namespace

TEST_F(LivesTest, ThreeWrongEntriesEndTheGameAndEveryFurtherOneEndsItAgain) {
  playLives();
  std::vector<bool> panel_up_at_game_over;
  GameEvents::OnGameOver.subscribe(GameEvents::GameOver::bind<&notePanel>(&panel_up_at_game_over));

  struct Step {
    std::vector<bool> icons;
    int lives, errors, game_overs;
  } steps[] = {
      {{true, false, false}, 2, 1, 0},
      {{true, true, false}, 1, 2, 0},
      {{true, true, true}, 0, 3, 1},
      {{true, true, true}, 0, 3, 2},  // nothing more to count, but game over again
  };
  EXPECT_EQ(lives().lives_, 3);
  // The third entry takes the last life and raises game over. The fourth leaves lives at 0 and
  // errors at 3, but raises it once more.
  for (size_t i = 0; i < std::size(steps); ++i) {
    GameEvents::OnWrongNumberMethod();
    EXPECT_EQ(icons(), steps[i].icons) << "entry " << i + 1;
    EXPECT_EQ(lives().lives_, steps[i].lives) << "entry " << i + 1;
    EXPECT_EQ(lives().error_number_, steps[i].errors) << "entry " << i + 1;
    EXPECT_EQ(gameOvers(), steps[i].game_overs) << "entry " << i + 1;
    EXPECT_EQ(popup().activeSelf(), steps[i].game_overs > 0) << "entry " << i + 1;
  }
  // One value per game over: false at the third entry, true at the fourth, because the panel is
  // still up from the third.
  EXPECT_EQ(panel_up_at_game_over, (std::vector<bool>{false, true})) << "game over is raised before the panel shows";
}

TEST_F(LivesTest, AContinuedGameShowsItsSavedCountWithoutEndingTheGame) {
  struct Case {
    int saved;
    std::vector<bool> icons;
    int lives;
  } cases[] = {{2, {true, true, false}, 1}, {3, {true, true, true}, 0}, {0, {false, false, false}, 3}};
  for (const auto& c : cases) {
    kit::writeSavedGame("10", "Easy", c.saved);
    settings().setContinuePreviousGame(true);
    bus.lines.clear();
    // Drops the previous round's subscriptions. It has to come before playLives, which subscribes
    // both the new Lives and the recorder; clearing afterwards would leave them deaf to the wrong
    // entry below.
    bus_probe::clearAll();
    playLives();
    EXPECT_EQ(icons(), c.icons) << c.saved;
    EXPECT_EQ(lives().lives_, c.lives) << c.saved;
    EXPECT_EQ(lives().getErrorNumbers(), c.saved);
    EXPECT_FALSE(popup().activeSelf()) << "no game over at start, even with no life left";

    GameEvents::OnWrongNumberMethod();
    // With 2 errors saved one life is left and this entry takes it; with 3 saved none is left and
    // game over is raised anyway; with 0 saved the count only drops from 3 to 2.
    const bool ends = c.lives == 1 || c.lives == 0;
    EXPECT_EQ(gameOvers(), ends ? 1 : 0) << c.saved;
    EXPECT_EQ(popup().activeSelf(), ends) << c.saved;
  }
}

TEST_F(LivesTest, ANewGameIgnoresTheSavedCount) {
  // The file holds 2 errors but the continue flag is not set, so the count must start at zero.
  kit::writeSavedGame("10", "Easy", 2);
  playLives();
  EXPECT_EQ(icons(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(lives().lives_, 3);
}

TEST_F(LivesTest, ResetAfterGameOverGivesEveryLifeBackButLeavesPanelAndPause) {
  playLives();
  // This scene has no clock, so the test sets the pause itself. Wrong entries are counted all the
  // same while paused.
  settings().setPause(true);  // as the clock does at game over
  for (int i = 0; i < 3; ++i) GameEvents::OnWrongNumberMethod();
  lives().ResetLives();
  EXPECT_EQ(icons(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(lives().lives_, 3);
  EXPECT_EQ(lives().error_number_, 0);
  EXPECT_TRUE(popup().activeSelf());
  EXPECT_TRUE(settings().getPaused());

  // Counting starts over after the reset: one icon shows, and the single game over is still the
  // one from the third entry.
  GameEvents::OnWrongNumberMethod();
  EXPECT_EQ(icons(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(gameOvers(), 1);
}

TEST_F(LivesTest, ALaterLivesReplacesTheEarlierAndAnyOfThemReportsTheCurrentCount) {
  playLives();
  GameEvents::OnWrongNumberMethod();
  Object& first = Lives::instance->gameObject();
  // Taken before the replacement, while the first component still exists, and after one wrong
  // entry. Its later answers of 0 and then 1 show that getErrorNumbers reads the current instance,
  // not the object it is called on.
  Lives copy_of_first = *Lives::instance;  // a detached copy, never in a scene
  Object& again = makeLives(popup());
  EXPECT_EQ(Lives::instance.get(), again.get<Lives>());
  EXPECT_EQ(first.get<Lives>(), nullptr);
  // With a second subscriber left behind, the single wrong entry below would be handled twice.
  EXPECT_EQ(bus_probe::subscribers(GameEvents::OnWrongNumber), 1u);
  engine.runFrame(0.1f);  // the new one starts
  EXPECT_EQ(copy_of_first.getErrorNumbers(), 0) << "the new instance has counted nothing yet";
  GameEvents::OnWrongNumberMethod();
  EXPECT_EQ(copy_of_first.getErrorNumbers(), 1);
}
