// The moments around the cells' turn at a key: a listener hears the board as it was before the
// cells take the key and as the key left it after, wherever the scene put the listener and
// whenever it came alive.
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "board/CellHooks.h"

namespace board_test {
namespace {

// Cell 40 is row 4, column 4, since 40 = 4 * 9 + 4. The test blanks, taps and reads this same
// cell; the three must agree, or the recorded numbers would not follow the keys.
constexpr int kCell = 40;

// Writes down the number of cell kCell at each moment it hears.
class CellWatcher : public engine::Component {
 public:
  // One list for all four moments, in the order heard, so a test can check the order between
  // moments as well as the numbers.
  std::vector<std::pair<std::string, int>> heard;

 protected:
  void onEnable() override {
    // The hooks are static and shared, so every subscription made here needs its match in
    // onDisable. No handle is kept: unsubscribe gets a freshly bound delegate, which must name the
    // same method and the same object.
    CellHooks::BeforeCellsTakeNumber.subscribe(CellHooks::NumberKey::bind<&CellWatcher::beforeNumber>(this));
    CellHooks::AfterCellsTakeNumber.subscribe(CellHooks::NumberKey::bind<&CellWatcher::afterNumber>(this));
    CellHooks::BeforeCellsErase.subscribe(CellHooks::Eraser::bind<&CellWatcher::beforeErase>(this));
    CellHooks::AfterCellsErase.subscribe(CellHooks::Eraser::bind<&CellWatcher::afterErase>(this));
  }
  void onDisable() override {
    CellHooks::BeforeCellsTakeNumber.unsubscribe(CellHooks::NumberKey::bind<&CellWatcher::beforeNumber>(this));
    CellHooks::AfterCellsTakeNumber.unsubscribe(CellHooks::NumberKey::bind<&CellWatcher::afterNumber>(this));
    CellHooks::BeforeCellsErase.unsubscribe(CellHooks::Eraser::bind<&CellWatcher::beforeErase>(this));
    CellHooks::AfterCellsErase.unsubscribe(CellHooks::Eraser::bind<&CellWatcher::afterErase>(this));
  }

 private:
  void note(const char* moment) {
    // Looked up at every moment instead of once on enabling, because a watcher made before the
    // board comes alive when there is no cell to find yet.
    const engine::Object* cell = engine::Engine::current().find("Board")->findChild("Cell" + std::to_string(kCell));
    heard.emplace_back(moment, cell->get<GridSquare>()->getNumber());
  }
  void beforeNumber(int) { note("before number"); }
  void afterNumber(int) { note("after number"); }
  void beforeErase() { note("before erase"); }
  void afterErase() { note("after erase"); }
};

// whereName uses these values as array indexes, so a new place or a new order must be repeated
// there.
enum class Where { BeforeTheBoard, OnTheBoard, AfterTheBoard, AddedDuringPlay };

class CellHooksTest : public BoardTest, public ::testing::WithParamInterface<Where> {
 protected:
  void startWithWatcher(Where where, const Puzzle& puzzle) {
    forgetDealt();
    engine.registerScene("Menu", [] { engine::Object::create("Settings").add<GameSettings>(); });
    // The builder runs later, inside loadScene, so it captures its own copies of the place and the
    // puzzle. Where the watcher is created relative to buildGameScene is what differs between the
    // cases.
    engine.registerScene("Game", [=, this] {
      if (where == Where::BeforeTheBoard) engine::Object::create("Watcher").add<CellWatcher>();
      buildGameScene("Easy", puzzle, {});
      if (where == Where::OnTheBoard) engine.find("Board")->add<CellWatcher>();
      if (where == Where::AfterTheBoard) engine::Object::create("Watcher").add<CellWatcher>();
    });
    // The menu comes first because its scene creates the GameSettings that the next line needs.
    engine.loadScene("Menu");
    GameSettings::Instance->setGameMode("Easy");
    engine.loadScene("Game");
    // Made while the screen runs: enabled after all 81 cells have subscribed to the bus.
    if (where == Where::AddedDuringPlay) engine::Object::create("Watcher").add<CellWatcher>();
  }
  CellWatcher& watcher() {
    engine::Object* on = engine.find(GetParam() == Where::OnTheBoard ? "Board" : "Watcher");
    return *on->get<CellWatcher>();
  }
};

TEST_P(CellHooksTest, BeforeSeesTheCellAsItWasAndAfterAsTheKeyLeftIt) {
  Puzzle puzzle = Puzzle::full();
  puzzle.blank({kCell});
  const int s = puzzle.solved[kCell], w = puzzle.otherThanSolution(kCell, 1);
  startWithWatcher(GetParam(), puzzle);

  tap(kCell);
  // The wrong number goes first, since the eraser can still clear it; a right number locks the
  // cell. The cell therefore goes 0, w, 0, s.
  CellHooks::numberKey(w);
  CellHooks::eraser();
  CellHooks::numberKey(s);

  // Each key gives a pair: the value it found, then the value it left. A "before" heard too late
  // would show w in the first entry instead of 0.
  const std::vector<std::pair<std::string, int>> expected = {
      {"before number", 0}, {"after number", w},  {"before erase", w},
      {"after erase", 0},   {"before number", 0}, {"after number", s},
  };
  // Comparing whole lists also catches a moment that is missed or heard twice.
  EXPECT_EQ(watcher().heard, expected);
}

std::string whereName(const ::testing::TestParamInfo<Where>& info) {
  static const char* const names[] = {"BeforeTheBoard", "OnTheBoard", "AfterTheBoard", "AddedDuringPlay"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(WhereverTheListenerIs, CellHooksTest,
                         ::testing::Values(Where::BeforeTheBoard, Where::OnTheBoard, Where::AfterTheBoard,
                                           Where::AddedDuringPlay),
                         whereName);

}  // namespace
}  // namespace board_test
