// The controls under the board: number keys, the notes toggle, the eraser and the theme toggle.
#include "controls/NoteButton.h"
#include "controls/NumberButton.h"
#include "controls/RubberButton.h"
#include "controls/ScreenMode.h"
#include "engine/Camera.h"
#include "game/events/BusProbe.h"
#include "rules/SceneKit.h"

using engine::Color;
using engine::Object;
using Lines = std::vector<std::string>;

namespace {

// Builds one scene with all the controls. Tests tap objects by name, then compare what the
// recorder heard with the pictures, tints, click sounds and log lines left behind.
class ControlsTest : public kit::GameWorld {
 protected:
  void SetUp() override {
    kit::GameWorld::SetUp();
    playScene([] {
      Object& cam = Object::create("Camera");
      cam.add<engine::Camera>().setBackgroundColor({0.1f, 0.2f, 0.3f, 1});
      Object& back = kit::panel("BackPanel");
      back.get<engine::Image>()->setPicture("board-scene");
      Object& pad = Object::create("NumberPad");
      // The object name carries the number because key() looks keys up by it; value is what the
      // key enters.
      for (int n = 1; n <= 9; ++n) kit::control<NumberButton>("Key" + std::to_string(n), &pad).value = n;
      auto& notes = kit::control<NoteButton>("Notes");
      notes.on_image = "notes-on";
      notes.off_image = "notes-off";
      notes.gameObject().get<engine::Image>()->setPicture("notes-off");
      kit::control<RubberButton>("Eraser");
      auto& theme = kit::control<ScreenMode>("Theme");
      theme.backPanel = back.get<engine::Image>();
      theme.boardBlackSprite = "board-black";
      theme.boardWhiteSprite = "board-white";
    });
    fresh();
  }
  // A newly loaded game scene, with nothing heard, clicked or logged yet.
  void fresh() {
    // Order matters: the new recorder listens only after the bus is cleared, and sounds and log
    // are wiped last so that nothing from loading counts. Replacing the recorder also drops the
    // finished_answer and during_update of an earlier case. Pointers into the previous scene must
    // be fetched again.
    engine.loadScene("GameScene");
    bus_probe::clearAll();
    bus = kit::BusRecorder{};
    bus.listen();
    engine.clearPlayedSounds();
    engine::Log::clear();
  }
  Object& obj(const char* name) { return *engine.find(name); }
  NumberButton& key(int n) { return *obj(("Key" + std::to_string(n)).c_str()).get<NumberButton>(); }
  bool tap(const char* name) { return engine.tapObject(obj(name)); }
  Lines logLines() {
    Lines out;
    for (const auto& l : engine::Log::take()) out.push_back(l.text);
    return out;
  }

  kit::BusRecorder bus;
};

}  // namespace

TEST_F(ControlsTest, ANumberKeyClicksEntersAndAsksWhetherItsNumberIsDone) {
  struct Case {
    const char* what;
    bool notes_on;
    bool finished;
    // The key is disabled while its own update event is being raised. It must then stop before
    // asking, so the expected events end at "update 5" and nothing is logged, even though the
    // answer would have been yes.
    bool switched_off_by_entry;  // as the board's restore may do to a key
    Lines events;
    bool stays_on;
    Lines log;
  } cases[] = {
      {"number not yet done", false, false, false, {"update 5", "finished? 5"}, true, {}},
      {"notes mode still asks", true, false, false, {"notes on", "update 5", "finished? 5"}, true, {}},
      {"last instance placed", false, true, false, {"update 5", "finished? 5"}, false, {"disabled 5"}},
      {"switched off during the entry", false, true, true, {"update 5"}, false, {}},
  };
  // The tints differ from one another and the last two values are set as well, so comparing whole
  // blocks reveals a change to any field besides normalColor.
  const engine::ColorBlock scene_tints{
      Color::white(), {0.9f, 0.9f, 1, 1}, {0.7f, 0.7f, 0.8f, 1}, {0.9f, 0.9f, 0.9f, 1}, {0.6f, 0.6f, 0.6f, 0.5f}, 1.5f,
      0.25f};
  for (const auto& c : cases) {
    fresh();
    NumberButton& five = key(5);
    five.setColors(scene_tints);
    // This tap puts "notes on" ahead of the key's events but adds no click, so the count below
    // stays at one.
    if (c.notes_on) tap("Notes");
    bus.finished_answer = c.finished;
    if (c.switched_off_by_entry) bus.during_update = [&five](int) { five.setEnabled(false); };

    EXPECT_TRUE(tap("Key5")) << c.what;
    EXPECT_EQ(bus.lines, c.events) << c.what;
    EXPECT_EQ(clicks(), 1u) << c.what;
    EXPECT_EQ(five.isEnabled(), c.stays_on) << c.what;
    engine::ColorBlock expected = scene_tints;
    // Grey comes from the key's own question being answered yes; a key disabled from outside keeps
    // its tints.
    if (c.finished && !c.switched_off_by_entry) expected.normalColor = Color::grey();
    EXPECT_EQ(five.colors(), expected) << c.what << ": only the normal tint turns grey";
    EXPECT_EQ(logLines(), c.log) << c.what;
  }
}

TEST_F(ControlsTest, AFinishedKeyIgnoresEveryLaterTapAndSubmitsDoNothing) {
  // True here means only that the enabled key accepted the submit, since no event or click
  // follows. Once the key is finished, the same call returns false.
  EXPECT_TRUE(engine.submitObject(obj("Key3")));
  EXPECT_TRUE(bus.lines.empty()) << "submit on a key does nothing";
  EXPECT_EQ(clicks(), 0u);

  bus.finished_answer = true;
  tap("Key3");
  // The finishing tap itself raised events and a click, so both records are emptied before the
  // later attempts.
  bus.lines.clear();
  engine.clearPlayedSounds();
  EXPECT_FALSE(tap("Key3"));
  EXPECT_FALSE(engine.submitObject(obj("Key3")));
  EXPECT_TRUE(bus.lines.empty()) << "no event from a finished key";
  EXPECT_EQ(clicks(), 0u) << "no click from a finished key";
  EXPECT_TRUE(key(4).isEnabled()) << "other keys are untouched";
  // The two ways of being off look different: a finished key is disabled but shows its grey normal
  // tint, while one that is merely not interactable shows disabledColor.
  EXPECT_EQ(key(3).currentTint(), Color::grey()) << "a front end draws the finished key grey";
  key(4).setInteractable(false);
  EXPECT_EQ(key(4).currentTint(), key(4).colors().disabledColor) << "a control that takes no taps looks disabled";
}

TEST_F(ControlsTest, NotesToggleShowsTheNewModeAndTellsTheCellsWithoutAClick) {
  auto* picture = obj("Notes").get<engine::Image>();
  tap("Notes");
  EXPECT_EQ(picture->picture(), "notes-on");
  tap("Notes");
  EXPECT_EQ(picture->picture(), "notes-off");
  EXPECT_EQ(bus.lines, (Lines{"notes on", "notes off"}));
  EXPECT_EQ(clicks(), 0u);
}

TEST_F(ControlsTest, TheEraserAsksTheCellsToClearWithoutAClick) {
  tap("Eraser");
  EXPECT_EQ(bus.lines, (Lines{"clear"}));
  EXPECT_EQ(clicks(), 0u);
}

TEST_F(ControlsTest, ThemeToggleSwapsBoardPictureAndBackgroundEachTap) {
  auto* back = obj("BackPanel").get<engine::Image>();
  auto& theme = *obj("Theme").get<ScreenMode>();
  struct Step {
    Color background;
    const char* picture;
    // The scene starts dark, so the first tap goes to white. The third step repeats the first to
    // show that the toggle keeps alternating.
    bool white;
  } steps[] = {{Color::grey(), "board-white", true},
               {Color::black(), "board-black", false},
               {Color::grey(), "board-white", true}};
  for (const auto& s : steps) {
    tap("Theme");
    EXPECT_EQ(engine::Camera::main()->backgroundColor(), s.background) << s.picture;
    EXPECT_EQ(back->picture(), s.picture);
    EXPECT_EQ(theme.whiteMode, s.white);
  }
  engine.submitObject(obj("Theme"));
  EXPECT_EQ(back->picture(), "board-white") << "submit does nothing";
  // Covers the three taps and the submit together, as nothing was cleared in between.
  EXPECT_TRUE(bus.lines.empty());
  EXPECT_EQ(clicks(), 0u);

  fresh();  // a new scene starts dark, with the look it brings
  // The old pointer belonged to the replaced scene. The picture and camera colour checked next
  // match neither theme, which shows that loading applies no look of its own; the tap after them
  // goes to white again, so the mode was not carried over.
  back = obj("BackPanel").get<engine::Image>();
  EXPECT_FALSE(obj("Theme").get<ScreenMode>()->whiteMode);
  EXPECT_EQ(back->picture(), "board-scene");
  EXPECT_EQ(engine::Camera::main()->backgroundColor(), (Color{0.1f, 0.2f, 0.3f, 1}));
  tap("Theme");
  EXPECT_EQ(back->picture(), "board-white");
  EXPECT_EQ(engine::Camera::main()->backgroundColor(), Color::grey());
}
