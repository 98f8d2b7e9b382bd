// The game screen built ahead in an engine kept asleep, as the web page has it built while the
// menu waits: the same objects as a game screen's, and nothing of the game in play touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "board/GridSquare.h"
#include "engine/View.h"
#include "game/settings/GameSettings.h"
#include "rules/Clock.h"
#include "rules/Lives.h"
#include "scenes/GameScreen.h"

namespace {

// Records the state of an engine with a game in play, lets a second engine build the game screen
// asleep, then compares everything again. The records are the data folder's bytes, the handler
// counts on two events, the addresses of four singletons and the scene's JSON. The second engine
// lives in an inner block, so the closing comparisons cover its destruction as well as its build.
class GameScreenAsleep : public SceneFixture {
 protected:
  GameScreenAsleep() : SceneFixture(5) {}

  // Keyed by path with the whole content as value, so one comparison of two maps notices a file
  // that was added, removed or changed. The binary mode keeps the bytes as they are on disk.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      out[entry.path().string()] = text.str();
    }
    return out;
  }

  // The names of every object of an engine's scene, sorted.
  static std::vector<std::string> names(const engine::Engine& e) {
    // A vector keeps repeated names, so two objects sharing a name must also be two in the other
    // list.
    std::vector<std::string> out;
    e.forEachObject([&](engine::Object& o) { out.push_back(o.name()); });
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(GameScreenAsleep, HasAGameScreensObjectsAndLeavesTheGameInPlayAsItWas) {
  startGame("Easy");
  tap("Cell0");
  engine.runFrame(0.5f);
  // Empties the change journal, so that the "[]" expected at the end speaks only for what happened
  // after this point.
  engine::takeChangesJson(engine);
  const std::string gameState = engine::sceneStateJson(engine);
  const std::vector<std::string> gameNames = names(engine);
  const auto filesBefore = files();
  const size_t selectedHandlers = bus_probe::subscribers(GameEvents::OnSquareSelected);
  const size_t numberHandlers = bus_probe::subscribers(GameEvents::OnUpdateSquareNumber);
  // Plain addresses, never dereferenced: they only show later whether a singleton was replaced or
  // cleared.
  const Lives* lives = Lives::instance.get();
  const Clock* clock = Clock::instance.get();
  const GameSettings* settings = GameSettings::Instance.get();
  const SudokuData* bank = SudokuData::Instance.get();
  engine::Log::clear();

  {
    TestHost otherHost;
    engine::Engine asleep{otherHost};
    // The second engine starts with designs and a viewport of its own; it needs the same designs
    // at their reference size for its cells' positions to be comparable below.
    asleep.setScreenDesigns(engine.screenDesigns());
    const engine::Vec2 reference = engine.screenDesigns().reference;
    asleep.setViewport(reference.x, reference.y);
    asleep.buildAsleep(scenes::buildGameSceneAsleep);
    engine::Object* board = asleep.find("Canvas/Board");
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->childCount(), 81u);
    for (int i = 0; i < 81; ++i) {
      const engine::Object& cell = *board->child(static_cast<size_t>(i));
      EXPECT_EQ(cell.name(), "Cell" + std::to_string(i));
      EXPECT_EQ(cell.get<GridSquare>()->getSquareIndex(), i);
      EXPECT_EQ(cell.screenRect().x, find("Canvas/Board/Cell" + std::to_string(i)).screenRect().x);
    }
    // Every object of the game screen's, but for the menu's singletons that it keeps.
    std::vector<std::string> withKept = names(asleep);
    // Only the name of each kept root is added, not those of its children. The additions go at the
    // end, so the list needs its second sort before it can equal the sorted one.
    for (const auto& root : engine.keptRoots()) withKept.push_back(root->name());
    std::sort(withKept.begin(), withKept.end());
    EXPECT_EQ(withKept, gameNames);
    // Equal names would not show that the objects carry any content; more than half the playing
    // scene's JSON is a rough floor for that.
    EXPECT_GT(engine::sceneStateJson(asleep).size(), gameState.size() / 2);
  }

  // The second engine is gone by now, and the playing one has to be current again.
  EXPECT_EQ(&engine::Engine::current(), &engine);
  EXPECT_EQ(engine::takeChangesJson(engine), "[]");
  EXPECT_EQ(files(), filesBefore);
  EXPECT_EQ(bus_probe::subscribers(GameEvents::OnSquareSelected), selectedHandlers);
  EXPECT_EQ(bus_probe::subscribers(GameEvents::OnUpdateSquareNumber), numberHandlers);
  EXPECT_EQ(Lives::instance.get(), lives);
  EXPECT_EQ(Clock::instance.get(), clock);
  EXPECT_EQ(GameSettings::Instance.get(), settings);
  EXPECT_EQ(SudokuData::Instance.get(), bank);
  EXPECT_TRUE(engine::Log::lines().empty());
  EXPECT_EQ(engine::sceneStateJson(engine), gameState);
}

// Calls the builder directly instead of through buildAsleep, so it runs with the fixture's awake
// engine and must throw.
TEST_F(GameScreenAsleep, IsRefusedInAnEngineThatIsAwake) {
  engine.loadScene("MainMenu");
  EXPECT_THROW(scenes::buildGameSceneAsleep(), std::logic_error);
}

}  // namespace
