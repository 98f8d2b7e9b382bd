// The order in which the engine calls components, across scene loads and runtime-made objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestHost.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"

using namespace engine;

namespace {

// One list shared by all probes, of whichever engine. Its order is what the tests compare, so a
// test clears it once its preparations are done.
std::vector<std::string> g_calls;

// A component that writes down each call it gets. The entry is made before the hook runs, so
// whatever a hook causes stands after the call that caused it.
class Probe : public Component {
 public:
  using CopiedFromTemplates = Probe;
  explicit Probe(std::string t) : tag(std::move(t)) {}
  std::string tag;
  // Optional work for a single call; an empty hook is skipped. In a scene builder they may be set
  // after the probe was added, because create comes once the builder has returned.
  std::function<void(Probe&)> atCreate, atStart, atUpdate, atDisable;

 protected:
  void onCreate() override {
    g_calls.push_back(tag + ".create");
    if (atCreate) atCreate(*this);
  }
  void onEnable() override { g_calls.push_back(tag + ".enable"); }
  void onStart() override {
    g_calls.push_back(tag + ".start");
    if (atStart) atStart(*this);
  }
  void onUpdate() override {
    g_calls.push_back(tag + ".update");
    if (atUpdate) atUpdate(*this);
  }
  void onDisable() override {
    g_calls.push_back(tag + ".disable");
    if (atDisable) atDisable(*this);
  }
  void onRemove() override { g_calls.push_back(tag + ".remove"); }
};

// Object and probe share one name, so entries in the list can be matched to objects found by name.
// Without a parent the object is a root.
Probe& probe(const std::string& name, Object* parent = nullptr) {
  return Object::create(name, parent).add<Probe>(name);
}

class LifecycleTest : public ::testing::Test {
 protected:
  // Runs after the members below were built, so the list and the log start empty even if building
  // the engine added to them.
  void SetUp() override {
    g_calls.clear();
    Log::clear();
  }
  TestHost host;
  Engine engine{host};
};

}  // namespace

TEST_F(LifecycleTest, SceneLoadCreatesEnablesThenStartsEveryone) {
  engine.registerScene("One", [] {
    auto& a = probe("a");
    probe("b", &a.gameObject());
  });
  engine.loadScene("One");
  // Create and enable come as a pair, object by object and parent before child; the starts follow
  // in a second pass. A start may therefore count on the whole scene having been created and
  // enabled.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable", "a.start", "b.start"}));
}

TEST_F(LifecycleTest, LoadDisablesAllOldObjectsBeforeRemovingAny) {
  engine.registerScene("One", [] {
    probe("a");
    probe("b");
  });
  engine.registerScene("Two", [] { probe("c"); });
  engine.loadScene("One");
  g_calls.clear();
  engine.loadScene("Two");
  // The old scene goes in two passes, so a component being disabled can still reach its
  // neighbours. The new scene is not created until the last old component has been removed.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.disable", "b.disable", "a.remove", "b.remove", "c.create", "c.enable",
                                               "c.start"}));
  EXPECT_EQ(engine.activeSceneName(), "Two");
}

TEST_F(LifecycleTest, ObjectsMadeDuringAStartStartAfterItReturns) {
  engine.registerScene("One", [] {
    auto& board = probe("board");
    // An object made while the scene is starting is created and enabled on the spot, before the
    // call that made it returns. Its start joins the end of the queue, behind "later", which was
    // waiting already.
    board.atStart = [](Probe& self) {
      probe("cell", &self.gameObject());
      g_calls.push_back("board.start-returns");
    };
    probe("later");
  });
  engine.loadScene("One");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"board.create", "board.enable", "later.create", "later.enable",
                                               "board.start", "cell.create", "cell.enable", "board.start-returns",
                                               "later.start", "cell.start"}));
}

TEST_F(LifecycleTest, ObjectsMadeDuringAFrameStartBeforeTheNextUpdate) {
  engine.registerScene("One", [] {
    auto& maker = probe("maker");
    maker.atUpdate = [](Probe& self) {
      // The child count keeps the maker to one object, so the second frame shows an ordinary
      // update of both.
      if (self.gameObject().childCount() == 0) probe("made", &self.gameObject());
    };
  });
  engine.loadScene("One");
  g_calls.clear();
  engine.runFrame(0.1f);
  engine.runFrame(0.1f);
  // The new object gets no update in the frame that made it: its start must come first, and has
  // happened by the time the second frame updates anything.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"maker.update", "made.create", "made.enable", "made.start",
                                               "maker.update", "made.update"}));
}

// Frames keep the list of components to update between them: every change to the tree, to what
// is shown or switched on, and every removal, in a frame or between frames, must still reach it.
TEST_F(LifecycleTest, UpdatesFollowTheTreeThroughMovesHidingSwitchingAndRemoval) {
  Probe *a = nullptr, *b = nullptr, *c = nullptr;
  // The builder writes to the test's local pointers, which is fine because loadScene runs it while
  // they are in scope.
  engine.registerScene("One", [&] {
    a = &probe("a");
    b = &probe("b", &a->gameObject());
    c = &probe("c");
    Object::create("still").add<Image>();  // no update of its own
  });
  engine.loadScene("One");
  // Runs one frame and returns its updates alone, picked by their ending. Asking for more than 7
  // characters keeps the start position of the comparison from wrapping below zero.
  auto frame = [&] {
    g_calls.clear();
    engine.runFrame(0.1f);
    std::vector<std::string> updates;
    for (const std::string& call : g_calls) {
      if (call.size() > 7 && call.compare(call.size() - 7, 7, ".update") == 0) updates.push_back(call);
    }
    return updates;
  };
  using List = std::vector<std::string>;
  EXPECT_EQ(frame(), (List{"a.update", "b.update", "c.update"}));
  EXPECT_EQ(frame(), (List{"a.update", "b.update", "c.update"})) << "the same on a second frame";

  // Updates go down the tree, an object before its children, so a now follows c and brings its own
  // child b along.
  a->gameObject().setParent(&c->gameObject());
  EXPECT_EQ(frame(), (List{"c.update", "a.update", "b.update"})) << "moved under c";
  b->setEnabled(false);
  EXPECT_EQ(frame(), (List{"c.update", "a.update"})) << "switched off";
  b->setEnabled(true);
  // Nothing is changed on b itself, which was just switched on again; being under a hidden parent
  // is enough to stop its updates.
  a->gameObject().setActive(false);
  EXPECT_EQ(frame(), (List{"c.update"})) << "hidden with its parent";
  a->gameObject().setActive(true);
  EXPECT_EQ(frame(), (List{"c.update", "a.update", "b.update"})) << "shown again";

  // A second component on the same object: it comes after the first one there and before the
  // object's children.
  Probe& d = c->gameObject().add<Probe>("d");
  EXPECT_EQ(frame(), (List{"c.update", "d.update", "a.update", "b.update"})) << "added between frames";
  // The removal happens while the frame is under way and b's turn is still to come, so the frame
  // must skip an entry it had already planned.
  d.atUpdate = [&](Probe&) { Object::remove(b->gameObject()); };
  EXPECT_EQ(frame(), (List{"c.update", "d.update", "a.update"})) << "removed by an update before its own";
  // The hook reaches through b, whose object is gone by now, so it must not run again.
  d.atUpdate = nullptr;
  // Takes d, which sits on the same object, and a, which is below it, along with c.
  Object::remove(c->gameObject());
  EXPECT_EQ(frame(), List{}) << "removed between frames, with everything under it";
  EXPECT_EQ(engine.secondsToNextFrame(), kNever);
}

TEST_F(LifecycleTest, LoadAskedInsideAHandlerWaitsForTheEndOfTheFrame) {
  engine.registerScene("One", [] {
    auto& a = probe("a");
    a.atUpdate = [](Probe&) {
      // The call returns at once and leaves the old scene standing: a finishes its handler and b
      // still gets its update. The exchange follows after the last update, so no handler loses its
      // own object while running.
      Scenes::load("Two");
      g_calls.push_back("after-load-call");
    };
    probe("b");
  });
  engine.registerScene("Two", [] { probe("c"); });
  engine.loadScene("One");
  g_calls.clear();
  engine.runFrame(0.1f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.update", "after-load-call", "b.update", "a.disable", "b.disable",
                                               "a.remove", "b.remove", "c.create", "c.enable", "c.start"}));
}

TEST_F(LifecycleTest, QuietWorkRunsAfterEachFrameAndTapWhenNoComponentIsRunning) {
  // A load asked for inside the frame still belongs to it: the quiet work comes after the new
  // scene has started. A load asked for from outside is not quiet: a component may ask for one.
  engine.registerScene("One", [] { probe("a").atUpdate = [](Probe&) { Scenes::load("Two"); }; });
  engine.registerScene("Two", [] { probe("c"); });
  // Added once and kept: the same work runs again after the second frame and after the tap. It is
  // not tied to a scene, since it survives the load of "Two".
  engine.addQuietWork([] { g_calls.push_back("quiet"); });
  engine.loadScene("One");
  // There is no "quiet" entry here, although the load has finished.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.create", "a.enable", "a.start"}));
  g_calls.clear();
  engine.runFrame(0.1f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.update", "a.disable", "a.remove", "c.create", "c.enable", "c.start",
                                               "quiet"}));
  g_calls.clear();
  engine.runFrame(0.1f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.update", "quiet"}));
  g_calls.clear();
  engine.tapAt(5000, 5000);  // a tap from the front end, even one that lands on nothing
  EXPECT_EQ(g_calls, (std::vector<std::string>{"quiet"}));
}

TEST_F(LifecycleTest, HiddenObjectsWaitToBeCreatedUntilShown) {
  Object* panel = nullptr;
  engine.registerScene("One", [&] {
    auto& p = probe("panel");
    // Hidden while the scene is still being built, so the load finds it inactive and calls nothing
    // on it, not even create.
    p.gameObject().setActive(false);
    panel = &p.gameObject();
  });
  engine.loadScene("One");
  EXPECT_TRUE(g_calls.empty());
  // A frame with the panel hidden must add nothing either; the full list below begins with the
  // first showing.
  engine.runFrame(0.1f);
  panel->setActive(true);
  engine.runFrame(0.1f);
  // Create and start belong to the first showing and happen once in a life. Hiding and showing
  // again gives just disable and enable.
  panel->setActive(false);
  panel->setActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"panel.create", "panel.enable", "panel.start", "panel.update",
                                               "panel.disable", "panel.enable"}));
}

TEST_F(LifecycleTest, ADuplicateRemovingItselfAtCreateIsNeverEnabledAndReadsAsAbsent) {
  Ref<Probe> dup;
  engine.registerScene("One", [&] {
    auto& p = probe("dup");
    // Passing the component instead of its object removes the component alone. As it had not been
    // enabled yet, it gets a remove without a disable.
    p.atCreate = [](Probe& self) { Object::remove(self); };
    dup = &p;
  });
  engine.loadScene("One");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"dup.create", "dup.remove"}));
  // The Ref was set while the component lived and turns empty by itself, so code holding one can
  // test it where a plain pointer would dangle.
  EXPECT_FALSE(dup);
  EXPECT_NE(engine.find("dup"), nullptr) << "the object stays; only the component went";
}

TEST_F(LifecycleTest, KeptObjectsOutliveLoadsAndRefsToRemovedObjectsReadAbsent) {
  Ref<Probe> kept, local;
  engine.registerScene("One", [&] {
    auto& k = probe("kept");
    // Asked for at create, which is well before the next load, when the engine decides what stays.
    k.atCreate = [](Probe& self) { self.gameObject().keepAcrossSceneLoads(); };
    kept = &k;
    local = &probe("local");
  });
  engine.registerScene("Two", [] {});
  engine.loadScene("One");
  engine.loadScene("Two");
  EXPECT_TRUE(kept);
  EXPECT_FALSE(local);
  EXPECT_EQ(engine.find("local"), nullptr);
  g_calls.clear();
  // Quitting ends the kept objects too, in the usual order of disable and then remove.
  engine.quit();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"kept.disable", "kept.remove"}));
}

TEST_F(LifecycleTest, InstantiateCopiesComponentsChildrenAndRedirectsInnerRefs) {
  struct Holder : Component {
    using CopiedFromTemplates [[maybe_unused]] = Holder;  // the test copies it from a template
    Ref<Object> label;
    Ref<Object> outside;
    int value = 0;
  };
  engine.registerScene("One", [] {});
  engine.loadScene("One");
  auto& outside = Object::create("Outside");
  auto& tmpl = Object::create("Template");
  tmpl.setRectSize(10, 20);
  auto& label = Object::create("Label", &tmpl);
  auto& holder = tmpl.add<Holder>();
  // This Ref points inside the template, so in the copy it must point at the copy's own label;
  // otherwise a change made through the copy would alter the template.
  holder.label = &label;
  // This one points at an object that is not copied, so the copy goes on sharing it.
  holder.outside = &outside;
  holder.value = 7;
  auto& board = Object::create("Board");
  Object& copy = Object::instantiate(tmpl, &board);
  auto* h = copy.get<Holder>();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->value, 7);
  EXPECT_EQ(h->label.get(), copy.findChild("Label"));
  EXPECT_NE(h->label.get(), &label);
  EXPECT_EQ(h->outside.get(), &outside);
  EXPECT_EQ(copy.parent(), &board);
  EXPECT_EQ(copy.rectSize().y, 20);
}

TEST_F(LifecycleTest, TimedRoutinesResumeAtFrameBoundariesAndEndWithTheirComponent) {
  Probe* owner = nullptr;
  engine.registerScene("One", [&] { owner = &probe("owner"); });
  engine.loadScene("One");
  std::vector<double> resumed;
  // The routine runs a first time right away, at time 0, and each Wait it returns says when to
  // call it again. The captured step lives on between the calls, and the third one ends the
  // routine, so ten frames give three entries.
  owner->startRoutine([&, step = 0]() mutable -> Wait {
    resumed.push_back(engine.time());
    return ++step < 3 ? Wait::forSeconds(0.25) : Wait::finished();
  });
  for (int i = 0; i < 10; ++i) engine.runFrame(0.1f);
  ASSERT_EQ(resumed.size(), 3u);
  EXPECT_NEAR(resumed[1], 0.3, 1e-6);  // the first frame boundary at or after 0.25 s
  // The second wait is counted from the frame that resumed the routine: 0.3 + 0.25 = 0.55, and the
  // next frame boundary is 0.6.
  EXPECT_NEAR(resumed[2], 0.6, 1e-6);

  int ticks = 0;
  // This routine never ends by itself. It ticks once when started and once in the frame after; the
  // two frames that follow the removal of its owner must add nothing.
  owner->startRoutine([&] {
    ++ticks;
    return Wait::forSeconds(0.1);
  });
  engine.runFrame(0.1f);
  Object::remove(*owner);
  engine.runFrame(0.1f);
  engine.runFrame(0.1f);
  EXPECT_EQ(ticks, 2) << "a routine ends with its component";
}

namespace {
// Says when its update next has work, as a component whose update follows time would.
class Waker : public Component {
 public:
  // A fixed answer, which a test sets by hand; kNever means that no frame is wanted on this
  // component's account.
  double wakeIn = kNever;
  int updates = 0;

 protected:
  void onUpdate() override { ++updates; }
  double secondsToNextUpdate() const override { return wakeIn; }
};
}  // namespace

TEST_F(LifecycleTest, TheNextFrameIsDueForStartsKeysAndRoutinesAndNeverWhenNothingMoves) {
  Waker* waker = nullptr;
  Probe* owner = nullptr;
  engine.registerScene("One", [&] {
    waker = &Object::create("waker").add<Waker>();
    owner = &probe("owner");
  });
  engine.loadScene("One");
  EXPECT_EQ(engine.secondsToNextFrame(), 0) << "started outside a frame: the first update is due";
  engine.runFrame(0.1f);
  EXPECT_EQ(engine.secondsToNextFrame(), kNever) << "nothing moves";

  engine.pressKey(Key::Escape);
  EXPECT_EQ(engine.secondsToNextFrame(), 0) << "a key is read in the next frame";
  // Uses the key up, so that the checks below depend on the waker and the routine alone.
  engine.runFrame(0.1f);

  waker->wakeIn = 0.75;
  // Its first call happens here, so the wait of two seconds is already running when the next line
  // asks.
  owner->startRoutine([step = 0]() mutable { return step++ == 0 ? Wait::forSeconds(2) : Wait::finished(); });
  EXPECT_DOUBLE_EQ(engine.secondsToNextFrame(), 0.75) << "the earliest wake-up";
  waker->gameObject().setActive(false);
  EXPECT_NEAR(engine.secondsToNextFrame(), 2.0, 1e-6) << "a hidden component is not asked";
  // Of the 2 seconds 1.5 have passed, which leaves 0.5.
  engine.runFrame(1.5f);
  EXPECT_NEAR(engine.secondsToNextFrame(), 0.5, 1e-6) << "a routine's wait counts down with engine time";
  engine.runFrame(3.0f);  // one long frame after a sleep wakes it all the same
  EXPECT_EQ(engine.secondsToNextFrame(), kNever) << "the routine ended";

  // The copy has not been started, and a start is due at once, whatever the other waits say.
  Object::instantiate(owner->gameObject());
  EXPECT_EQ(engine.secondsToNextFrame(), 0) << "an object made between frames starts in the next";
}

TEST_F(LifecycleTest, ATimedRoutineWakesOnTheFrameWhereItsWaitIsOverNeitherEarlierNorLater) {
  // Frame times arrive as floats, so their sum may fall a hair short of the wait on the frame
  // that should end it.
  struct Case {
    const char* what;
    double wait;
    std::vector<float> frames;
    // For the doc's case, 1.0f + 0.9f + 0.1f comes to just under 2, yet the third frame must end
    // the wait. In the row with 0.5 and 0.4 the sum of 0.9 is truly too little, so the tolerance
    // has to stay far smaller than a tenth of a second.
    int wakes_on;  // 1 = the first frame after the routine began
  } cases[] = {
      {"no wait: the next frame", 0, {0.1f, 0.1f}, 1},
      {"exact sum", 0.5, {0.25f, 0.25f, 0.25f}, 2},
      {"float sum a hair short", 1.0, {0.9f, 0.1f, 0.1f}, 2},
      {"the doc's case", 2.0, {1.0f, 0.9f, 0.1f, 0.1f}, 3},
      {"not before the wait is over", 1.0, {0.5f, 0.4f, 0.5f}, 3},
      {"one long frame", 3.0, {0.1f, 5.0f, 0.1f}, 2},
  };
  for (const Case& c : cases) {
    Probe* owner = nullptr;
    // The same name is registered again for each row, so that the builder writes to this row's
    // owner. Loading it removes the previous row's owner and any routine still waiting there.
    engine.registerScene("One", [&] { owner = &probe("owner"); });
    engine.loadScene("One");
    int frame = 0, woke_on = 0;
    // The first call comes from startRoutine, before any frame, and sets the wait; the second
    // notes the frame that woke it.
    owner->startRoutine([&, begun = false]() mutable -> Wait {
      if (!begun) {
        begun = true;
        return Wait::forSeconds(c.wait);
      }
      woke_on = frame;
      return Wait::finished();
    });
    for (float dt : c.frames) {
      // Counted up before the frame runs, because the routine reads the number from inside it.
      ++frame;
      engine.runFrame(dt);
      if (woke_on) break;
    }
    // A routine that did not wake in any of the frames leaves 0 here, which matches no row.
    EXPECT_EQ(woke_on, c.wakes_on) << c.what;
  }
}

TEST_F(LifecycleTest, TapsLandOnTheTopmostControlAndBackdropsBlockThem) {
  int pressed = 0;
  Object* panel = nullptr;
  engine.registerScene("One", [&] {
    auto& key = Object::create("Key");
    key.setRectSize(100, 100);
    key.add<Image>();
    key.add<Button>().onClick([&] { ++pressed; });
    // The label has neither a picture nor a button and covers the whole key, so it must not keep
    // taps from it.
    auto& label = Object::create("Label", &key);
    label.setRectSize(100, 100);
    // Made after the key and larger than it, so once shown it lies on top and takes the tap. It
    // has no button, and the key beneath still must not hear of it.
    panel = &Object::create("Panel");
    panel->setRectSize(1000, 1000);
    panel->add<Image>();  // a backdrop
    panel->setActive(false);
  });
  engine.loadScene("One");
  engine.tapAt(10, 10);  // on the label: it goes through to the key beneath
  EXPECT_EQ(pressed, 1);
  panel->setActive(true);
  EXPECT_EQ(engine.tapAt(10, 10), panel);
  EXPECT_EQ(pressed, 1);
  panel->setActive(false);
  auto* button = engine.find("Key")->get<Button>();
  // The two ways of turning a button off are tried one at a time; the first is undone before the
  // second, so neither can hide a failure of the other.
  button->setInteractable(false);
  engine.tapAt(10, 10);
  button->setInteractable(true);
  button->setEnabled(false);
  engine.tapAt(10, 10);
  EXPECT_EQ(pressed, 1) << "a control that is not interactable or switched off ignores taps";
  // The panel is hidden again and the key does not reach this far, so there is nothing to land on.
  EXPECT_EQ(engine.tapAt(500, 500), nullptr);
}

TEST_F(LifecycleTest, ATapStopsAtTheFirstControlAboveItEvenWhenThatControlIsNotInteractable) {
  // A small control inside a larger one (a key on a panel that is itself a button). A tap on
  // the small one never falls through to the outer control: a greyed-out key swallows it. Only
  // a control that is switched off, or no control at all, lets it pass up.
  struct Case {
    // The first three flags describe the small control, and the last two say how often each button
    // should be pressed by one tap. With inner_control false the other two flags are not read.
    const char* what;
    bool inner_control, inner_interactable, inner_enabled;
    int inner_presses, outer_presses;
  } cases[] = {
      {"an inner control takes it", true, true, true, 1, 0},
      {"an inner control that is not interactable ignores it", true, false, true, 0, 0},
      {"an inner control switched off lets it pass", true, true, false, 0, 1},
      {"a plain picture lets it pass", false, true, true, 0, 1},
  };
  for (const Case& c : cases) {
    int inner = 0, outer = 0;
    engine.registerScene("One", [&] {
      auto& panel = Object::create("Outer");
      panel.setRectSize(400, 400);
      panel.add<Image>();
      panel.add<Button>().onClick([&] { ++outer; });
      auto& key = Object::create("Inner", &panel);
      key.setRectSize(100, 100);
      key.add<Image>();
      if (c.inner_control) {
        auto& button = key.add<Button>();
        button.onClick([&] { ++inner; });
        button.setInteractable(c.inner_interactable);
        button.setEnabled(c.inner_enabled);
      }
    });
    engine.loadScene("One");
    // The answer is the topmost object under the tap and not the control that took it: it is
    // "Inner" in all rows, even where the outer button was pressed or none was.
    EXPECT_EQ(engine.tapAt(10, 10), engine.find("Inner")) << c.what;
    EXPECT_EQ(inner, c.inner_presses) << c.what;
    EXPECT_EQ(outer, c.outer_presses) << c.what;
  }
}

TEST_F(LifecycleTest, ATapThatRemovesWhatItLandedOnAnswersNone) {
  // Front ends follow the answer (the keyboard map looks for the grid cell tapped), so it must
  // never be an object the tap has freed.
  enum class Click { Stays, LoadsAScene, RemovesItsKey, RemovesTheLabelOnly };
  struct Case {
    const char* what;
    // What the key does when pressed, and whether the label that was hit still exists afterwards.
    // That alone decides between the label and null as the answer.
    Click click;
    bool answersTheLabel;
  } cases[] = {
      {"a key that stays", Click::Stays, true},
      {"a key that opens another screen", Click::LoadsAScene, false},
      {"a key that removes itself, label and all", Click::RemovesItsKey, false},
      {"a key that removes the label the tap landed on", Click::RemovesTheLabelOnly, false},
  };
  for (const Case& c : cases) {
    engine.registerScene("Other", [] { Object::create("Elsewhere"); });
    engine.registerScene("One", [&] {
      auto& key = Object::create("Key");
      key.setRectSize(100, 100);
      key.add<Image>();
      auto& label = Object::create("Label", &key);
      label.setRectSize(100, 100);
      label.add<Image>();
      // The references lead to the objects and not to the builder's local names, so they still
      // hold when the tap comes long after the builder has returned.
      key.add<Button>().onClick([&c, &key, &label] {
        switch (c.click) {
          case Click::Stays:
            break;
          case Click::LoadsAScene:
            // A load asked for during a tap is carried out before tapAt answers, so the label went
            // with its scene.
            Scenes::load("Other");
            break;
          case Click::RemovesItsKey:
            Object::remove(key);
            break;
          case Click::RemovesTheLabelOnly:
            // The key survives, but the answer is still null: it does not fall back to the parent
            // of what was hit.
            Object::remove(label);
            break;
        }
      });
    });
    engine.loadScene("One");
    // Looked up before the tap, because afterwards there may be no label to find. In the rows that
    // expect null the pointer is not used again.
    Object* label = engine.find("Label");
    EXPECT_EQ(engine.tapAt(10, 10), c.answersTheLabel ? label : nullptr) << c.what;
  }
}

TEST_F(LifecycleTest, BackKeyIsDownForExactlyTheNextFrame) {
  engine.registerScene("One", [] {});
  engine.loadScene("One");
  engine.pressKey(Key::Escape);
  // A press between frames is held back, so that all components see it in the same frame and none
  // sees it half-way.
  EXPECT_FALSE(engine.keyDown(Key::Escape));
  std::vector<bool> seen;
  auto& p = probe("watch");
  p.atUpdate = [&](Probe&) { seen.push_back(Input::getKeyDown(Key::Escape)); };
  engine.runFrame(0.1f);
  engine.runFrame(0.1f);
  engine.runFrame(0.1f);
  // The key was pressed once, and it is the frame that clears it: the second and third frames read
  // false without any release being reported.
  EXPECT_EQ(seen, (std::vector<bool>{true, false, false}));
}

TEST_F(LifecycleTest, RandomRangeIsHalfOpenAndSeedable) {
  engine.seedRandom(42);
  std::vector<int> first;
  bool sawZero = false, sawFortyNine = false;
  // With 50 values and 5000 draws, missing one of the two ends by chance is practically
  // impossible, and the fixed seed makes each run of the test draw the same numbers anyway.
  for (int i = 0; i < 5000; ++i) {
    int v = engine.randomRange(0, 50);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 50);
    sawZero |= v == 0;
    sawFortyNine |= v == 49;
    if (i < 10) first.push_back(v);
  }
  EXPECT_TRUE(sawZero && sawFortyNine);
  // Seeding again starts the sequence over, although 5000 numbers were drawn in between.
  engine.seedRandom(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(engine.randomRange(0, 50), first[i]);
}

TEST_F(LifecycleTest, AnEngineKeptAsleepBringsNothingToLifeAndLeavesTheEngineAroundItCurrent) {
  engine.registerScene("One", [] { probe("outer"); });
  engine.loadScene("One");
  // Both engines' probes write to this one list, so from here on any entry would betray the
  // sleeping engine.
  g_calls.clear();
  {
    // The inner host and engine live to the end of this block. While they do, the new engine is
    // the current one, which is where Object::create puts its objects.
    TestHost otherHost;
    Engine asleep{otherHost};
    ASSERT_EQ(&Engine::current(), &asleep);
    Object* root = nullptr;
    Probe* p = nullptr;
    asleep.buildAsleep([&] {
      root = &Object::create("Root");
      p = &probe("made", root);
      probe("child", &p->gameObject());
    });
    // Still asleep after: a copy under a shown parent, a parent hidden and shown, a frame.
    Object::instantiate(p->gameObject(), root);
    root->setActive(false);
    root->setActive(true);
    asleep.runFrame(0.1f);
    // Sleeping objects are registered all the same and can be found by id; it is just their
    // components that get no calls.
    EXPECT_EQ(asleep.findById(p->gameObject().id()), &p->gameObject());
  }
  EXPECT_EQ(&Engine::current(), &engine);
  // The message is put together only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(g_calls.empty()) << g_calls.front();
  // The outer engine is not merely current again: its own scene carries on with an ordinary
  // update, without a second create or start.
  engine.runFrame(0.1f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"outer.update"}));
}
