// The game clock: what it shows for a play time, when it stands still, and where it starts.
#include "rules/Clock.h"

#include <stdexcept>

#include "game/events/BusProbe.h"
#include "rules/SceneKit.h"

using engine::Object;

namespace {

// The clock stands alone in its game scene, so the pause flag and the continue flag it obeys come
// from the settings that outlive the load. Time passes only through the frames a test runs, or by
// writing delta_time directly.
class ClockTest : public kit::GameWorld {
 protected:
  static Object& makeClock() {
    Object& o = Object::create("Clock");
    o.add<engine::Text>().setText("--:--:--");
    o.add<Clock>();
    return o;
  }
  // Each call registers and loads the game scene afresh, so a test may call it repeatedly and get
  // a new clock each time.
  void playClock() {
    playScene([] { makeClock(); });
  }
  // Goes through Clock::instance, so it reads whichever clock is current rather than one
  // remembered object.
  std::string shown() const { return Clock::instance->getCurrentTimeText()->text(); }
};

}  // namespace

TEST_F(ClockTest, ShowsThePlayTimeRoundedToWholeMillisecondsWithoutDays) {
  struct Case {
    std::vector<float> frames;
    const char* shown;
  } cases[] = {
      {{0.5f, 0.4994f}, "00:00:00"},  // 999.4 ms
      {{0.9996f}, "00:00:01"},        // 999.6 ms rounds up to a whole second
      {{0.5f, 0.4996f}, "00:00:01"}, {std::vector<float>(10, 0.1f), "00:00:01"},
      {{425.0f}, "00:07:05"},        {{3725.2f}, "01:02:05"},
      {{86399.0f}, "23:59:59"},      {{90000.0f}, "01:00:00"},  // 25 hours: the day is dropped
  };
  for (const auto& c : cases) {
    playClock();
    EXPECT_EQ(shown(), "--:--:--") << "the scene's own text stands until the first frame";
    // The rounding applies to the sum, not to each frame: 0.5 + 0.4994 s is 999.4 ms, rounds to
    // 999 and still shows second 0, while 0.5 + 0.4996 s rounds to 1000 and shows second 1.
    for (float dt : c.frames) engine.runFrame(dt);
    EXPECT_EQ(shown(), c.shown) << c.frames.size() << " frames, first " << c.frames[0];
  }
}

TEST_F(ClockTest, GameOverHoldsItUntilThePauseClearsAndCompletionStopsItForGood) {
  playClock();
  engine.runFrame(1.0f);
  ASSERT_EQ(shown(), "00:00:01");

  GameEvents::OnGameOverMethod();
  EXPECT_TRUE(settings().getPaused());
  // Five seconds pass while paused, yet delta_time stays at 1.0, so after the pause the clock goes
  // on from 1 s to 2 s instead of jumping to 7 s.
  engine.runFrame(5.0f);
  EXPECT_EQ(shown(), "00:00:01");
  EXPECT_EQ(Clock::instance->delta_time, 1.0f) << "paused frames are never counted";

  settings().setPause(false);
  engine.runFrame(1.0f);
  EXPECT_EQ(shown(), "00:00:02");

  GameEvents::OnBoardCompletedMethod();
  engine.runFrame(1.0f);
  // Setting and clearing the pause after completion shows that this stop, unlike game over, is not
  // tied to the flag: three more one-second frames leave the text at 2 s.
  settings().setPause(true);
  engine.runFrame(1.0f);
  settings().setPause(false);
  engine.runFrame(1.0f);
  EXPECT_EQ(shown(), "00:00:02");
  EXPECT_FALSE(settings().getPaused()) << "the clock never clears the pause flag itself, nor sets it on completion";
}

TEST_F(ClockTest, AskedForFramesOnlyUntilItsNextShownSecondAndNotWhileStanding) {
  playClock();
  engine.runFrame(0.25f);
  // The next second shows from 999.5 ms on; the wake-up comes just after.
  const double wake = engine.secondsToNextFrame();
  // From 0.25 s the threshold at 0.9995 s is 0.7495 s away; the expected 0.7496 includes a margin
  // of about 0.1 ms, so the frame lands past the rounding point.
  EXPECT_NEAR(wake, 0.7496, 1e-5);
  // Stops 2 ms short, at about 0.9976 s, which rounds to 998 ms and must still show second 0.
  engine.runFrame(static_cast<float>(wake) - 0.002f);
  EXPECT_EQ(shown(), "00:00:00");
  EXPECT_NEAR(engine.secondsToNextFrame(), 0.002, 1e-5);
  engine.runFrame(static_cast<float>(engine.secondsToNextFrame()));
  EXPECT_EQ(shown(), "00:00:01");
  EXPECT_NEAR(engine.secondsToNextFrame(), 1.0, 1e-3);

  settings().setPause(true);
  EXPECT_EQ(engine.secondsToNextFrame(), engine::kNever) << "paused: nothing to show";
  settings().setPause(false);
  EXPECT_NEAR(engine.secondsToNextFrame(), 1.0, 1e-3);
  GameEvents::OnBoardCompletedMethod();
  EXPECT_EQ(engine.secondsToNextFrame(), engine::kNever) << "stopped for good";
}

TEST_F(ClockTest, AContinuedGameStartsFromTheSavedTimeAndANewOneFromZero) {
  // File and flag must both be in place before the scene loads. 59.5 s saved plus a 0.5 s frame
  // makes exactly one minute.
  kit::writeSavedGame("59.5", "Easy", 0);
  settings().setContinuePreviousGame(true);
  playClock();
  engine.runFrame(0.5f);
  EXPECT_EQ(shown(), "00:01:00");
  engine.runFrame(1.0f);
  EXPECT_EQ(shown(), "00:01:01");

  settings().setContinuePreviousGame(false);
  playClock();
  engine.runFrame(0.5f);
  EXPECT_EQ(shown(), "00:00:00") << "a new game ignores the saved file";
}

TEST_F(ClockTest, TimeForTheSavedGameAndInMilliseconds) {
  playClock();
  struct Case {
    float seconds;
    const char* text;
    int64_t ms;
  } cases[] = {
      {754.2813f, "754.2813", 754281},
      {60.0f, "60", 60000},
      {0.0625f, "0.0625", 62},   // 62.5 ms: halves go to even here...
      {0.1875f, "0.1875", 188},  // ...both ways
      {0.0f, "0", 0},
  };
  // No frame runs in this loop, so the value written to delta_time is exactly what both getters
  // convert.
  for (const auto& c : cases) {
    Clock::instance->delta_time = c.seconds;
    EXPECT_EQ(Clock::getCurrentTime(), c.text);
    EXPECT_EQ(Clock::instance->getCurrentTimeInMS(), c.ms) << c.text;
  }
  // 1e7 s is 1e10 ms, above the 32-bit maximum of 2147483647. Only the millisecond getter throws;
  // the text form still works and switches to exponent notation.
  Clock::instance->delta_time = 1e7f;
  EXPECT_EQ(Clock::getCurrentTime(), "1E+07");
  EXPECT_THROW(Clock::instance->getCurrentTimeInMS(), std::overflow_error) << "beyond a 32-bit count of ms";
}

TEST_F(ClockTest, ALaterClockReplacesTheEarlierAndLeavingTheSceneUnsubscribesIt) {
  playClock();
  // Holds the object, not the component: the replacement removes the Clock from it, while the
  // object itself stays and can still be asked.
  Object& first = Clock::instance->gameObject();
  Object& again = makeClock();
  EXPECT_EQ(Clock::instance.get(), again.get<Clock>());
  EXPECT_EQ(first.get<Clock>(), nullptr) << "the earlier clock is gone";
  EXPECT_EQ(bus_probe::subscribers(GameEvents::OnGameOver), 1u);
  EXPECT_EQ(bus_probe::subscribers(GameEvents::OnBoardCompleted), 1u);
  EXPECT_EQ(bus_probe::subscribers(GameEvents::OnContinueAfterGameOver), 1u);

  engine.loadScene("MainMenu");
  EXPECT_FALSE(Clock::instance);
  EXPECT_EQ(bus_probe::subscribers(GameEvents::OnGameOver) + bus_probe::subscribers(GameEvents::OnBoardCompleted) +
                bus_probe::subscribers(GameEvents::OnContinueAfterGameOver),
            0u);
}
