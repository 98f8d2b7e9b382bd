// The board's own side of the saved game, on the real game scene: what it does with a board that
// has nothing worth saving or fails while saving, and how its restore treats files the game
// never writes (the scene's check is switched off here, so such files reach the board).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/GridSquare.h"
#include "controls/NumberButton.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/events/BusProbe.h"
#include "game/events/GameEvents.h"
#include "game/settings/GameSettings.h"
#include "puzzles/SudokuData.h"
#include "save/SaveKit.h"
#include "scenes/GameScenes.h"
#include "scenes/GameScreen.h"
#include "scenes/SceneFixture.h"

using savekit::kExampleFile;

namespace {

class BoardSave : public SceneFixture {
 protected:
  BoardSave() : SceneFixture(3) {}
  void SetUp() override {
    SceneFixture::SetUp();
    // The game screen without its saved-game check: whatever the file holds reaches the board.
    engine.registerScene("UncheckedGame", [this] {
      scenes::buildGameScene();
      engine.find("SavedGameCheck")->setActive(false);
    });
    engine.loadScene("MainMenu");
  }

  std::string file() const { return Config::dataFilePath(); }
  static void put(const std::string& path, const std::string& content) { savekit::writeFile(path, content); }
  static std::string slurp(const std::string& path) { return savekit::readFile(path); }

  GridSquare& cell(int i) { return *engine.find("Cell" + std::to_string(i))->get<GridSquare>(); }
  NumberButton& key(int n) { return *engine.find("Key" + std::to_string(n))->get<NumberButton>(); }
  std::vector<std::string> lines(const std::string& part, engine::LogLevel level = engine::LogLevel::Info) {
    std::vector<std::string> found;
    for (const auto& l : engine::Log::lines()) {
      if (l.level == level && l.text.find(part) != std::string::npos) found.push_back(l.text);
    }
    return found;
  }
  void continueOn(const std::string& scene, const std::string& content) {
    put(file(), content);
    GameSettings::Instance->setGameMode("Easy");
    GameSettings::Instance->setContinuePreviousGame(true);
    engine::Log::clear();
    engine.loadScene(scene);
  }
  static size_t boardHandlers() {
    return bus_probe::subscribers(GameEvents::OnSquareSelected) +
           bus_probe::subscribers(GameEvents::OnCheckAutoCorrect) +
           bus_probe::subscribers(GameEvents::OnRemoveUsedNote) +
           bus_probe::subscribers(GameEvents::OnCheckChunkMatch) +
           bus_probe::subscribers(GameEvents::OnIsNumberFinished);
  }
};

// The example game with every cell whose solution is 5 showing it: on restore, key 5 goes off.
std::string exampleWithFivesDone() {
  std::string current = savekit::kExampleCurrent;
  for (size_t i = 0; i < 81; ++i) {
    if (savekit::kExampleSolution[i] == '5') current[i] = '5';
  }
  std::string text = kExampleFile;
  const size_t at = text.find("#unsolved:") + 10;
  text.replace(at, 162, savekit::commaRow(current));
  return text;
}

}  // namespace

TEST_F(BoardSave, ABoardWithNoPuzzleOfTheBankIsNotSavedAndStillLeavesTheBusAndClearsTheFlags) {
  struct Case {
    const char* what;
    const char* level;  // "" leaves the level unset
    void (*bank)();     // what becomes of the bank during play
    const char* why;
  } cases[] = {
      {"no level was ever set", "", [] {}, "the level \" \" is no level of the puzzle bank"},
      {"the level left the bank", "Hard", [] { SudokuData::Instance->sudoku_game = {}; },
       "the level \"Hard\" is no level of the puzzle bank"},
      {"the index left the level's list", "Hard",
       [] {
         SudokuData::Levels levels;
         levels.add("Hard", {});
         SudokuData::Instance->sudoku_game = std::move(levels);
       },
       "is outside level \"Hard\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put(file(), kExampleFile);  // an earlier game, which must survive
    engine.loadScene("MainMenu");
    if (*c.level) GameSettings::Instance->setGameMode(c.level);
    engine.loadScene("GameScene");
    c.bank();
    GameSettings::Instance->setContinuePreviousGame(true);
    engine::Log::clear();
    engine.applicationPaused(true);  // the checkpoint says the same and writes nothing either
    engine.loadScene("MainMenu");
    const auto why = lines("Saved game not written");
    ASSERT_EQ(why.size(), 2u);
    EXPECT_NE(why[0].find(c.why), std::string::npos) << why[0];
    EXPECT_EQ(why[0], why[1]);
    EXPECT_EQ(slurp(file()), kExampleFile);
    EXPECT_EQ(boardHandlers(), 0u);
    EXPECT_FALSE(GameSettings::Instance->getContinuePreviousGame());
    // Set fresh on the menu for the next case.
    GameSettings::Instance->setGameMode(GameSettings::NOTE_SET);
  }
}

TEST_F(BoardSave, ASaveThatFailsHalfWayStillTakesTheBoardOffTheBus) {
  put(file(), kExampleFile);
  GameSettings::Instance->setGameMode("Easy");
  engine.loadScene("GameScene");
  ASSERT_EQ(boardHandlers(), 5u);
  GameSettings::Instance->setExitAfterWon(true);
  engine::Object::remove(cell(40).gameObject());  // the save cannot read this cell any more
  engine.runFrame(0.016f);
  engine::Log::clear();

  engine.loadScene("MainMenu");
  EXPECT_EQ(lines("cell 40 is gone", engine::LogLevel::Error).size(), 1u) << "the failure is reported";
  EXPECT_EQ(boardHandlers(), 0u);
  EXPECT_FALSE(GameSettings::Instance->getExitAfterWon());
  EXPECT_EQ(slurp(file()), kExampleFile) << "a save that failed touches nothing";
}

TEST_F(BoardSave, ANotesEntryOutsideTheBoardEndsTheRestoreWhereItStands) {
  // The sound file for comparison: its notes, the log line and the finished key 5.
  continueOn("UncheckedGame", exampleWithFivesDone() + "#square_note:10:9,\n");
  EXPECT_EQ(lines("Selected 0 Sudoku data").size(), 1u);
  EXPECT_EQ(lines("disabled ").size(), 1u);
  EXPECT_FALSE(key(5).isEnabled());
  EXPECT_EQ(cell(10).getSquareNotes()[8], "9");

  for (const char* outside : {"81", "-1"}) {
    SCOPED_TRACE(outside);
    engine.loadScene("MainMenu");
    continueOn("UncheckedGame", exampleWithFivesDone() + "#square_note:" + outside + ":2,\n#square_note:10:9,\n");
    EXPECT_EQ(lines("square " + std::string(outside), engine::LogLevel::Error).size(), 1u);
    // The numbers and the notes before the entry are in place ...
    EXPECT_EQ(cell(3).getNumber(), 5);
    EXPECT_TRUE(cell(3).hasError()) << "the wrong 5 in cell 3";
    EXPECT_EQ(cell(4).getSquareNotes()[5], "6");
    EXPECT_EQ(cell(80).getSquareNotes()[8], "9");
    // ... the rest is skipped: later notes, the log line, the key pass.
    EXPECT_EQ(cell(10).getSquareNotes()[8], " ");
    EXPECT_TRUE(lines("Selected ").empty());
    EXPECT_TRUE(key(5).isEnabled());
  }
}

TEST_F(BoardSave, TheBoardSurvivesFilesItNeverWrites) {
  // Each would be refused by the scene's check; the board on its own must still stand.
  const std::string rows_of_tens = [] {
    std::string t = kExampleFile;
    const size_t at = t.find("#unsolved:") + 10;
    t.replace(at, 2, "12,");
    return t + "#unsolved:7,7,7,\n#square_note:4:10,12,\n";
  }();
  for (const std::string& content : {std::string(), std::string("\xFF\xFE\0#time:1e40\n", 14), rows_of_tens,
                                     std::string("#board_index:99999999999\n#errors:-7\n#level:Hard\n")}) {
    engine.loadScene("MainMenu");
    continueOn("UncheckedGame", content);
    ASSERT_EQ(engine.activeSceneName(), "UncheckedGame");
    EXPECT_EQ(engine.find("Board")->childCount(), 81u);
    engine.runFrame(0.5f);
    engine.applicationPaused(true);
    engine.loadScene("MainMenu");
    EXPECT_EQ(boardHandlers(), 0u);
  }
}
