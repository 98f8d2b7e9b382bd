// What the view tells front ends about roles, names, states, grid places and key bindings, and
// when it tells them again; the tree the runner prints stays the game's own.
#include <gtest/gtest.h>

#include <string>

#include "TestHost.h"
#include "engine/Accessible.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/View.h"

using namespace engine;

namespace {

// The change entry for one object in a changes answer, or "" when the answer has none.
std::string entryFor(const std::string& changes, const Object& o) {
  // The comma after the id keeps object 1 from matching the entry of object 12.
  const std::string start = "{\"id\":" + std::to_string(o.id()) + ",";
  size_t at = changes.find(start);
  if (at == std::string::npos) return "";
  // Entries contain nested objects such as "access", so the first closing brace may not be the
  // end. Depth rises and falls with each brace, and the entry ends where it returns to 0. Braces
  // inside quoted text are counted too, so the scene's names and texts must not hold unbalanced
  // ones.
  int depth = 0;
  for (size_t i = at; i < changes.size(); ++i) {
    if (changes[i] == '{') ++depth;
    if (changes[i] == '}' && --depth == 0) return changes.substr(at, i - at + 1);
  }
  return "";
}

// A toggle whose state lives in the control alone: a tap changes nothing a front end draws.
class Toggle : public Selectable {
 public:
  bool on = false;
  void onPointerClick() override { on = !on; }
};

class AccessTest : public ::testing::Test {
 protected:
  TestHost host;
  Engine engine{host};
  // These pointers stay null until loadScene runs the builder in SetUp, which fills them in for
  // the tests.
  Object* button = nullptr;
  Object* panel = nullptr;
  Object* grid = nullptr;
  Object* cell = nullptr;
  Object* value = nullptr;
  Object* toggle = nullptr;
  int sourceCalls = 0;

  void SetUp() override {
    engine.registerScene("S", [this] {
      button = &Object::create("Go");
      button->setLocalPosition({100, 100, 0});
      button->setRectSize(50, 50);
      button->add<Image>();
      button->add<Button>();
      button->add<Accessible>().setRole(Role::Button).setName("Start the game");
      button->add<KeyBinding>().setKeys({"g", "Enter"});

      panel = &Object::create("Panel");
      panel->add<Accessible>().setRole(Role::Dialog).setName("Paused").setModal(true);

      grid = &Object::create("Grid");
      cell = &Object::create("Square", grid);
      // Row 2, column 5, block 1; the entry carries them in that order as "cell":[2,5,1].
      cell->add<GridCell>().setPlace({2, 5, 1});
      value = &Object::create("Value", cell);
      value->add<Text>().setText("7");
      cell->get<GridCell>()->value = value->get<Text>();
      // The name is built from the child label each time the source is asked, so the label "7"
      // gives "holds 7". The counter lets a test see how often that happens.
      cell->add<Accessible>().setRole(Role::Button).setSource([this](const Object& self, AccessState& s) {
        ++sourceCalls;
        s.name = "holds " + self.findChild("Value")->get<Text>()->text();
      });

      toggle = &Object::create("Toggle");
      toggle->setLocalPosition({300, 100, 0});
      toggle->setRectSize(50, 50);
      toggle->add<Image>();
      auto& t = toggle->add<Toggle>();
      // The source holds a reference to the Toggle, so the component must live as long as the
      // source can be asked. It sets only pressed, and the fixed name "Light" still goes out with
      // it.
      toggle->add<Accessible>().setRole(Role::Button).setName("Light").setSource([&t](const Object&, AccessState& s) {
        s.pressed = t.on;
      });
    });
    engine.loadScene("S");
  }
};

TEST_F(AccessTest, EachObjectsEntryCarriesWhatTheSceneSaysOfIt) {
  // Nothing has been taken since the scene loaded, so this first answer holds the new objects in
  // full.
  const std::string changes = takeChangesJson(engine);
  EXPECT_NE(
      entryFor(changes, *button).find(R"("access":{"role":"button","name":"Start the game","keys":["g","Enter"]})"),
      std::string::npos)
      << entryFor(changes, *button);
  EXPECT_NE(entryFor(changes, *panel).find(R"("access":{"role":"dialog","name":"Paused","modal":true})"),
            std::string::npos);
  EXPECT_NE(entryFor(changes, *cell).find(R"("access":{"role":"button","name":"holds 7","cell":[2,5,1]})"),
            std::string::npos)
      << entryFor(changes, *cell);
  // An unpressed toggle says "pressed":false outright, while the plain button above has no such
  // field at all.
  EXPECT_NE(entryFor(changes, *toggle).find(R"("access":{"role":"button","name":"Light","pressed":false})"),
            std::string::npos);
  // The parts travel as "access" only, never among the components.
  EXPECT_NE(entryFor(changes, *button).find(R"("components":["Image","Button"])"), std::string::npos);
  EXPECT_EQ(entryFor(changes, *grid).find("access"), std::string::npos) << "a plain object says nothing";
}

TEST_F(AccessTest, TheRunnersTreeShowsNoneOfIt) {
  const std::string tree = treeJson(engine);
  // Covers the kinds of leak: the field's name, the component names, a fixed name and a word that
  // a source produces.
  for (const char* word : {"access", "Accessible", "GridCell", "KeyBinding", "Start the game", "holds"}) {
    EXPECT_EQ(tree.find(word), std::string::npos) << word;
  }
  EXPECT_NE(tree.find(R"("name":"Go","path":"Go")"), std::string::npos) << "the names stay the objects' names";
}

TEST_F(AccessTest, WordsThatFollowTheGameAreAskedAgainWhenSomethingInsideChangesAndSentOnlyWhenTheyDiffer) {
  // Takes the entries left by loading, so that the answers below hold later changes alone.
  takeChangesJson(engine);
  EXPECT_EQ(takeChangesJson(engine), "[]") << "an idle frame says nothing";

  // The label inside changes what the cell says: a short entry with the new words follows.
  value->get<Text>()->setText("8");
  std::string changes = takeChangesJson(engine);
  // Here "access" follows the id directly, which is what makes the entry a short one; a full entry
  // has other fields as well. The text is matched on the whole answer for that reason.
  EXPECT_NE(changes.find("{\"id\":" + std::to_string(cell->id()) + R"(,"access":{"role":"button","name":"holds 8")"),
            std::string::npos)
      << changes;

  // A change inside that leaves the words as they were sends nothing for the cell.
  value->get<Text>()->setColor(Color::red());
  // The colour change puts the label in the list, but the cell still says "holds 8", the words
  // sent last time.
  changes = takeChangesJson(engine);
  EXPECT_NE(entryFor(changes, *value), "");
  EXPECT_EQ(entryFor(changes, *cell), "") << changes;

  // A whole subtree of changes asks the source once, not once per changed child.
  Object::create("Second", value).add<Text>().setText("x");
  Object::create("Third", value).add<Text>().setText("y");
  // Reset after both children are made, so that only the calls made while taking the changes are
  // counted.
  sourceCalls = 0;
  takeChangesJson(engine);
  EXPECT_EQ(sourceCalls, 1);
}

TEST_F(AccessTest, ATapOnAControlAsksItsStateAgain) {
  takeChangesJson(engine);
  Rect r = toggle->screenRect();
  // The tap flips a plain bool and touches no drawn part, so an entry can appear only because the
  // tap itself makes the control's state be asked again. The second tap shows that the way back to
  // false is reported too.
  engine.tapAt(r.x, r.y);
  EXPECT_NE(entryFor(takeChangesJson(engine), *toggle).find(R"("pressed":true)"), std::string::npos);
  engine.tapAt(r.x, r.y);
  EXPECT_NE(entryFor(takeChangesJson(engine), *toggle).find(R"("pressed":false)"), std::string::npos);
}

TEST_F(AccessTest, PlacesInAGridAndTheArrowSteps) {
  // The search starts from the cell itself and passes -1 for the block, though the cell was placed
  // in block 1.
  EXPECT_EQ(cellAt(*cell, {2, 5, -1}), cell) << "the block does not matter to find a cell";
  EXPECT_EQ(cellAt(*cell, {2, 6, -1}), nullptr);
  // A default place names no cell, so the lookup gives null.
  EXPECT_EQ(cellAt(*cell, {}), nullptr);
  cell->setActive(false);
  EXPECT_EQ(cellAt(*cell, {2, 5, -1}), nullptr) << "a hidden cell is not there";

  struct Step {
    // Rows grow downwards and columns to the right, so ArrowUp is -1 in row. "Up" and the empty
    // string check that only the full key names count as arrows.
    const char* key;
    bool arrow;
    int row, column;
  } steps[] = {{"ArrowUp", true, -1, 0},   {"ArrowDown", true, 1, 0}, {"ArrowLeft", true, 0, -1},
               {"ArrowRight", true, 0, 1}, {"Up", false, 0, 0},       {"", false, 0, 0}};
  for (const auto& s : steps) {
    // No step gives 9, so finding 0 afterwards proves that both outputs are written, even for a
    // key that is no arrow.
    int row = 9, column = 9;
    EXPECT_EQ(arrowStep(s.key, row, column), s.arrow) << s.key;
    EXPECT_EQ(row, s.row) << s.key;
    EXPECT_EQ(column, s.column) << s.key;
  }
}

TEST(Announcements, TakenOnceInOrderAndTheLast32WaitForAFrontEndThatNeverAsks) {
  TestHost host;
  Engine engine{host};
  engine.announce("one");
  engine.announce("two");
  EXPECT_EQ(engine.takeAnnouncements(), (std::vector<std::string>{"one", "two"}));
  // Taking empties the queue, so the 40 messages that follow start from nothing.
  EXPECT_TRUE(engine.takeAnnouncements().empty());
  // Messages 0 to 39 are said and 32 are kept: the oldest 40 - 32 = 8, numbered 0 to 7, are
  // dropped. That leaves 8 in front and 39 at the back.
  for (int i = 0; i < 40; ++i) Announce::say(std::to_string(i));
  const auto waiting = engine.takeAnnouncements();
  ASSERT_EQ(waiting.size(), 32u);
  EXPECT_EQ(waiting.front(), "8");
  EXPECT_EQ(waiting.back(), "39");
}

}  // namespace
