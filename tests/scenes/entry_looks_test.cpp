// Every digit keeps its ink: the puzzle's givens, the player's entries and a hint's placements
// are told apart on the real game screen, while playing and after any number of continues, and
// the win panel tells how the game went.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "board/GridSquare.h"
#include "engine/Accessible.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "puzzles/Today.h"
#include "save/PlayRecord.h"
#include "scenes/StatsKit.h"

namespace {

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

enum class Look { Empty, Given, Entry, Hint };

class EntryLooks : public StatsSceneFixture {
 protected:
  EntryLooks() : StatsSceneFixture(7) {}

  Look look(int i) {
    GridSquare& c = cell(i);
    if (c.getNumber() == 0) return Look::Empty;
    const bool bold = c.numberTextLabel().bold();
    const bool dot = find("Cell" + std::to_string(i)).findChild("HintPlaced")->activeSelf();
    EXPECT_FALSE(bold && dot) << "cell " << i << ": a given never shows the hint's dot";
    return bold ? Look::Given : dot ? Look::Hint : Look::Entry;
  }
  std::vector<Look> looks() {
    std::vector<Look> out;
    for (int i = 0; i < 81; ++i) out.push_back(look(i));
    return out;
  }
  void keepTheirLook(const std::string& start);
  void continueGame() {
    tap("Menu");
    tap("Continue");
    ASSERT_EQ(engine.activeSceneName(), "GameScene");
  }
};

// A bank puzzle (its givens named by level and board index) and one of its own (its givens in
// the saved game).
TEST_F(EntryLooks, GivensEntriesAndHintPlacementsKeepTheirLookThroughContinues) {
  today::fixDate("2027-01-11");  // a Monday: an Easy daily puzzle
  for (const char* start : {"Easy", "Daily"}) {
    SCOPED_TRACE(start);
    keepTheirLook(start);
  }
  today::fixDate("");
}

void EntryLooks::keepTheirLook(const std::string& start) {
  engine.loadScene("MainMenu");
  tap(start);
  ASSERT_EQ(engine.activeSceneName(), "GameScene");
  std::vector<int> givens;
  for (int i = 0; i < 81; ++i) givens.push_back(cell(i).getNumber());
  std::vector<int> empties;
  for (int i = 0; i < 81; ++i) {
    if (givens[static_cast<size_t>(i)] == 0) empties.push_back(i);
  }
  // A correct entry, a wrong one, then a hint's placement.
  const int right = empties[0], wrong = empties[1];
  enter(right, cell(right).getCorrectNumber());
  enter(wrong, cell(wrong).getCorrectNumber() % 9 + 1);
  tap("Eraser");
  int hinted = -1;
  for (int k = 0; k < 20 && hinted < 0; ++k) {
    tap("Hint");
    tap("Hint");
    tap("Hint");  // the nudge, the reason, the move
    for (int i : empties) {
      if (i != right && cell(i).getNumber() != 0) hinted = i;
    }
  }
  ASSERT_GE(hinted, 0) << "the hint placed a number";
  enter(wrong, cell(wrong).getCorrectNumber() % 9 + 1);

  std::vector<Look> want(81, Look::Empty);
  for (int i = 0; i < 81; ++i) {
    if (givens[static_cast<size_t>(i)] != 0) want[static_cast<size_t>(i)] = Look::Given;
  }
  want[static_cast<size_t>(right)] = Look::Entry;
  want[static_cast<size_t>(wrong)] = Look::Entry;
  want[static_cast<size_t>(hinted)] = Look::Hint;
  EXPECT_EQ(looks(), want) << "while playing";
  const engine::Accessible& heard = *find("Cell" + std::to_string(hinted)).get<engine::Accessible>();
  EXPECT_EQ(heard.state().name, "Row " + std::to_string(hinted / 9 + 1) + ", column " + std::to_string(hinted % 9 + 1) +
                                    ", " + std::to_string(cell(hinted).getNumber()) + ", placed by a hint")
      << "a screen reader hears it too";
  tap("Menu");
  // The saved game holds what it always held: the entries are told from the givens by the bank
  // puzzle it names, the hint's placement by the play record beside it.
  const std::string saved = slurp(dir_ / "%5Cboard_data.ini");
  EXPECT_EQ(saved.find("hint"), std::string::npos);

  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("continue " + std::to_string(round));
    if (round > 1) tap("Menu");
    tap("Continue");
    ASSERT_EQ(engine.activeSceneName(), "GameScene");
    EXPECT_EQ(looks(), want);
    EXPECT_TRUE(cell(right).getHasDefaultValue()) << "a restored correct entry is still locked";
    EXPECT_TRUE(cell(hinted).getHasDefaultValue());
    EXPECT_TRUE(cell(wrong).hasError());
  }
  tap("Menu");
  EXPECT_EQ(slurp(dir_ / "%5Cboard_data.ini"), saved) << "the saved game's file is as it always was";
}

TEST_F(EntryLooks, ARecordOfAnotherGameIsNoRecord) {
  startGame("Easy");
  tap("Hint");
  tap("Hint");
  tap("Menu");
  ASSERT_TRUE(std::filesystem::exists(dir_ / play_record::kFileName));
  // The record names the game: another solution (a damaged or older record) is not this game's.
  std::string record = slurp(dir_ / play_record::kFileName);
  const size_t game = record.find("\ngame ");
  ASSERT_NE(game, std::string::npos) << record;
  const size_t last_digit = record.find('\n', game + 1) - 1;
  record[last_digit] = record[last_digit] == '1' ? '2' : '1';
  std::ofstream(dir_ / play_record::kFileName, std::ios::binary | std::ios::trunc) << record;
  tap("Continue");
  for (int i = 0; i < 81; ++i) EXPECT_NE(look(i), Look::Hint) << i;
}

TEST_F(EntryLooks, TheWinPanelCountsTheHintsAndTheMistakes) {
  startGame("Easy");
  const int i = firstEmptyCell();
  enter(i, cell(i).getCorrectNumber() % 9 + 1);
  int hints = 0;
  // Two hints seen (the first points at the wrong number), then the rest by hand across a
  // continue.
  for (int k = 0; k < 2; ++k, ++hints) {
    tap("Hint");
    tap("Hint");
  }
  continueGame();
  solve();
  ASSERT_TRUE(visible("WinPanel"));
  EXPECT_EQ(text("WinHints"), "Hints: " + std::to_string(hints));
  EXPECT_EQ(text("WinMistakes"), "Mistakes: 1");
  EXPECT_FALSE(std::filesystem::exists(dir_ / play_record::kFileName)) << "the record goes with the won game";
}

}  // namespace
