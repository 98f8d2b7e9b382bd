// Random play driven the way the web page drives the game: every call (a frame, a tap, a key, the
// back key, a pause, a new viewport) is followed by the page's answer, which reads the change
// journal, the kept objects, the keyboard's selected cell and the screen. Input first runs the
// time missed since the last frame, as the page does, so long frames meet taps, scene loads and
// layout changes. Everything is drawn from a fixed seed and runs on the engine's own time; under
// the sanitizers a read of anything a call has freed fails here.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/Selectable.h"
#include "engine/View.h"
#include "scenes/access/KeyShortcuts.h"

namespace {

class PageCalls : public SceneFixture {
 protected:
  PageCalls() : SceneFixture(7) {}

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // What the page reads after each call.
  void answer() {
    const std::string changes = engine::takeChangesJson(engine);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front(), '[');
    EXPECT_EQ(changes.back(), ']');
    engine.takeAnnouncements();
    for (const auto& root : engine.keptRoots()) EXPECT_NE(root->id(), 0u);
    if (const unsigned id = keys_.selectedId(engine); id != 0) {
      EXPECT_NE(engine.findById(id), nullptr);
    }
    engine.screenSize();
  }

  void frame(float dt) {
    engine.runFrame(dt);
    engine.clearPlayedSounds();
    answer();
  }

  // Input late after the last frame first runs the time missed, then one display frame.
  void catchUp() {
    constexpr float kMissed[] = {0, 0.03f, 0.4f, 1.2f, 3.5f, 20};
    const float missed = kMissed[pick(6)];
    if (missed == 0) return;
    frame(missed - 1 / 60.f);
    frame(1 / 60.f);
  }

  engine::Object* someControl() {
    std::vector<engine::Object*> shown;
    engine.forEachObject([&](engine::Object& o) {
      if (o.get<engine::Selectable>() != nullptr && o.activeInHierarchy() && o.hasRect()) shown.push_back(&o);
    });
    return shown.empty() ? nullptr : shown[static_cast<size_t>(pick(static_cast<int>(shown.size())))];
  }

  a11y::KeyShortcuts keys_;
  std::mt19937 rng_{1};
};

TEST_F(PageCalls, RandomPlayWithAnAnswerAfterEveryCall) {
  constexpr float kViewports[][2] = {{360, 740}, {740, 360}, {820, 1180}, {1180, 820}, {320, 568}, {1, 740}};
  const char* const kKeys[] = {"1",          "5",      "9",      "ArrowUp", "ArrowLeft", "ArrowDown",
                               "ArrowRight", "Delete", "Ctrl+Z", "n",       "h"};
  engine.loadScene("MainMenu");
  answer();
  int games = 0;
  for (int step = 0; step < 2000 && !HasFatalFailure(); ++step) {
    const bool wasPlaying = engine.activeSceneName() == "GameScene";
    const int what = pick(100);
    if (what < 15) {
      catchUp();
      const auto& size = kViewports[pick(6)];
      engine.setViewport(size[0], size[1]);
      answer();
    } else if (what < 60) {
      catchUp();
      if (engine::Object* control = someControl()) {
        const engine::Rect r = control->screenRect();
        keys_.noteTap(engine.tapAt(r.x, r.y));
        engine.clearPlayedSounds();
        answer();
      }
    } else if (what < 66) {
      if (!wasPlaying) continue;  // the menu's back key ends the game
      catchUp();
      engine.pressKey(engine::Key::Escape);
      engine.runFrame(0);
      answer();
    } else if (what < 72) {
      catchUp();
      engine.applicationPaused(pick(2) == 0);
      answer();
    } else if (what < 85) {
      catchUp();
      const char* key = kKeys[pick(11)];
      if (keys_.targetFor(key, engine) != nullptr) {
        keys_.press(key, engine);
        engine.clearPlayedSounds();
        answer();
      }
    } else {
      constexpr float kFrames[] = {0, 1 / 60.f, 0.1f, 0.5f, 1, 4};
      frame(kFrames[pick(6)]);
    }
    if (!wasPlaying && engine.activeSceneName() == "GameScene") ++games;
  }
  EXPECT_FALSE(engine.hasQuit());
  EXPECT_GT(games, 3) << "the play reaches the game screen again and again";
}

}  // namespace
