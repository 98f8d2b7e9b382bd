// Whole games through the real scenes, played by taps only, as a player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "game/events/GameEvents.h"
#include "game/settings/GameSettings.h"
#include "puzzles/SudokuData.h"
#include "scenes/SceneFixture.h"
#include "screens/AudioManager.h"

using engine::Object;

namespace {

// The handler is bound as a template argument, so it is a plain function without captures and its
// count has to live outside the test object.
int g_boardCompleted = 0;
void countBoardCompleted() { ++g_boardCompleted; }

class GameFlowTest : public SceneFixture {
 protected:
  GameFlowTest() : SceneFixture(11) {}
  void SetUp() override {
    SceneFixture::SetUp();
    // The count outlives each test's fixture, so it starts again from zero here.
    g_boardCompleted = 0;
  }

  // An empty cell's label is a single space, not an empty string; the tests search for " " to find
  // a cell that can be filled.
  std::string cellText(int i) {
    return find("Cell" + std::to_string(i)).findChild("NumberText")->get<engine::Text>()->text();
  }
  // Starts a game of the level from the menu and answers its solution.
  std::vector<int> solvedGame(const std::string& level) { return *startGame(level).solved_data; }
};

}  // namespace

TEST_F(GameFlowTest, AGameWonByTapsShowsTheWinPanelAndFreezesTheClock) {
  auto solution = solvedGame("Easy");
  GameEvents::OnBoardCompleted.subscribe(GameEvents::BoardCompleted::bind<&countBoardCompleted>());
  EXPECT_EQ(text("Difficulty"), "Easy");
  // Lets the clock run before the first entry, so that the time frozen at the win is not simply
  // zero.
  engine.runFrame(2.5f);
  for (int i = 0; i < 81; ++i) {
    // Givens are skipped, so only the empty cells get taps.
    if (cellText(i) != " ") continue;
    tap("Cell" + std::to_string(i));
    tap("Key" + std::to_string(solution[i]));
    engine.runFrame(0.05f);
  }
  for (int i = 0; i < 81; ++i) ASSERT_EQ(cellText(i), std::to_string(solution[i])) << i;
  // Exactly one: the event must not fire for each entry, nor again after the board is full.
  EXPECT_EQ(g_boardCompleted, 1);
  EXPECT_TRUE(visible("WinPanel"));
  std::string frozen = text("Clock");
  EXPECT_EQ(text("WinTime"), frozen);
  engine.runFrame(5.0f);
  EXPECT_EQ(text("Clock"), frozen) << "the clock stops for good at the win";

  tap("WinExit");
  EXPECT_EQ(engine.activeSceneName(), "MainMenu");
}

TEST_F(GameFlowTest, ThreeWrongEntriesEndTheGameAndThePanelBlocksTheBoard) {
  auto solution = solvedGame("Medium");
  int empty = 0;
  while (cellText(empty) != " ") ++empty;
  tap("Cell" + std::to_string(empty));
  for (int i = 0; i < 3; ++i) {
    // Checked before every entry, so the panel may not appear after the first or second mistake,
    // only after the third.
    EXPECT_FALSE(visible("GameOverPanel"));
    // Another wrong number each time: the one the cell shows already is no new mistake.
    tap("Key" + std::to_string((solution[empty] + i) % 9 + 1));
    // The Life marks stand for lives lost: one more appears with each mistake, and they are hidden
    // again once the player goes on.
    EXPECT_TRUE(visible("Life" + std::to_string(i)));
  }
  EXPECT_TRUE(visible("GameOverPanel"));
  EXPECT_TRUE(GameSettings::Instance->getPaused());
  std::string frozen = text("Clock");
  EXPECT_EQ(text("GameOverTime"), frozen);
  engine.runFrame(3.0f);
  EXPECT_EQ(text("Clock"), frozen);

  // The backdrop takes the taps: no entry reaches the board through the panel.
  int other = empty + 1;
  while (cellText(other) != " ") ++other;
  tap("Cell" + std::to_string(other));
  // The right number for that cell, so if it stays blank the panel stopped the taps and not a rule
  // about wrong entries.
  tap("Key" + std::to_string(solution[other]));
  EXPECT_EQ(cellText(other), " ");

  // Keep playing: lives come back and the clock runs again.
  tap("GameOverContinue");
  EXPECT_FALSE(visible("GameOverPanel"));
  EXPECT_FALSE(visible("Life0"));
  engine.runFrame(2.0f);
  EXPECT_NE(text("Clock"), frozen);
}

TEST_F(GameFlowTest, LeavingFromThePausePanelDoesNotStopTheNextGamesClock) {
  startGame("Hard");
  tap("Pause");
  EXPECT_TRUE(visible("PausePanel"));
  EXPECT_TRUE(GameSettings::Instance->getPaused());
  tap("PauseToMenu");
  EXPECT_EQ(engine.activeSceneName(), "MainMenu");
  // GameSettings outlives the scene, so a pause left on here would carry over into the next game.
  EXPECT_FALSE(GameSettings::Instance->getPaused());
  startGame("Hard");
  engine.runFrame(1.5f);
  // The clock shows whole seconds, so 1.5 reads as 1; a clock still paused would read 00:00:00.
  EXPECT_EQ(text("Clock"), "00:00:01");
}

TEST_F(GameFlowTest, MenuGameMenuGameKeepsOneSettingsAndOneSoundPlayer) {
  engine.loadScene("MainMenu");
  // Bare addresses are kept for comparison: if a scene change replaced the object, Instance would
  // point elsewhere.
  GameSettings* settings = GameSettings::Instance.get();
  AudioManager* audio = AudioManager::Instance.get();
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(audio, nullptr);
  for (const char* scene : {"GameScene", "MainMenu", "GameScene"}) {
    engine.loadScene(scene);
    EXPECT_EQ(GameSettings::Instance.get(), settings) << scene;
    EXPECT_EQ(AudioManager::Instance.get(), audio) << scene;
  }
  int settingsCount = 0, audioCount = 0;
  // Instance can name only one object, so a surplus copy would go unnoticed there. Walking all
  // objects counts every one that carries the component.
  engine.forEachObject([&](Object& o) {
    settingsCount += o.get<GameSettings>() != nullptr;
    audioCount += o.get<AudioManager>() != nullptr;
  });
  EXPECT_EQ(settingsCount, 1);
  EXPECT_EQ(audioCount, 1);
}

TEST_F(GameFlowTest, TheBackKeyClosesTheHowToPanelThenQuits) {
  engine.loadScene("MainMenu");
  tap("HowTo");
  EXPECT_TRUE(visible("HowToPanel"));
  engine.pressKey(engine::Key::Escape);
  // The key press is handled in the next frame, so each press needs its own runFrame before the
  // result is checked.
  engine.runFrame(0.016f);
  EXPECT_FALSE(visible("HowToPanel"));
  EXPECT_FALSE(engine.hasQuit());
  engine.pressKey(engine::Key::Escape);
  engine.runFrame(0.016f);
  EXPECT_TRUE(engine.hasQuit());
}
