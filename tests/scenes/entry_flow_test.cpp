// A puzzle of the player's own, through the real scenes: pasted or tapped into the entry board,
// checked, and played; and the same puzzle opened from a link, which never gives up a saved game
// without the player's tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/Grid.h"
#include "board/GridSquare.h"
#include "engine/Button.h"
#include "game/settings/GameSettings.h"
#include "puzzles/OwnPuzzle.h"
#include "puzzles/PuzzleText.h"
#include "save/Config.h"
#include "save/Stats.h"
#include "scenes/Palette.h"
#include "scenes/SceneFixture.h"
#include "screens/PuzzleEntry.h"
#include "screens/PuzzleLink.h"

namespace {

// The bank's first Easy puzzle and its solution.
const std::string kEasy = "014000030300510800080009006001800600003256400006007200900700040005084002040000710";
// Digit i belongs to cell i in both strings, counted row by row from 0: kEasy opens with 014000030
// and kSolved with 214678935, so cell 0 is empty and its answer is 2.
const std::string kSolved = "214678935369512874587439126421893657793256481856147293932761548175984362648325719";

// Works on its own copy, so the shared constants stay as they are. The position must lie inside
// the text: with(kEasy, 0, '1') turns 014... into 114..., two equal digits in the first row.
std::string with(std::string text, size_t at, char c) {
  text[at] = c;
  return text;
}

}  // namespace

class EntryFlow : public SceneFixture {
 protected:
  EntryFlow() : SceneFixture(3) {}

  PuzzleEntry& entry() { return *find("EntryPanel").get<PuzzleEntry>(); }
  // Judges by the colour the cell's button really has, so it tests what the player sees and not a
  // flag inside the entry board.
  bool marked(int square) {
    return find("Cell" + std::to_string(square)).get<engine::Button>()->colors().normalColor ==
           scenes::palette::kDanger;
  }
  // Goes through the menu each time, so every case begins on a newly opened entry scene and no
  // verdict or marks carry over from the case before.
  void openEntry() {
    engine.loadScene("MainMenu");
    tap("EnterPuzzle");
    ASSERT_EQ(engine.activeSceneName(), "PuzzleEntry");
  }
};

TEST_F(EntryFlow, APastedLineIsCheckedAndOnlyAPuzzleWithOneSolutionPlays) {
  // Each case is one small change to kEasy. A 1 in cell 0 clashes with the 1 in cell 1, so both
  // are marked. A 6 there clashes with nothing, but the answer is 2, so no solution is left.
  // Blanking the first nine cells takes away too many givens for a single solution.
  struct Case {
    const char* what;
    std::string text;
    const char* verdict;
    std::vector<int> marked;  // the clashing givens
    bool plays;
  } cases[] = {
      {"valid and unique", kEasy, "One solution: Easy", {}, true},
      {"in rows, with dots, dashes and line breaks",
       "-14...-3-\n3..51.8..\r\n.8...9..6 ..18..6....3256 4....6..72..9..7...4...5.84..2.4....71.",
       "One solution: Easy",
       {},
       true},
      {"clashing givens", with(kEasy, 0, '1'), "No solution: the marked numbers clash", {0, 1}, false},
      // No given clashes, yet nothing fits in some cell.
      {"no solution", with(kEasy, 0, '6'), "No solution", {}, false},
      {"several solutions", std::string(9, '0') + kEasy.substr(9), "More than one solution", {}, false},
      {"an empty board", std::string(81, '.'), "More than one solution", {}, false},
      {"a solved board", kSolved, "Already solved: nothing to fill", {}, false},
      {"80 characters", kEasy.substr(1), "Not a puzzle: it has 80 cells, not 81", {}, false},
      {"82 characters", kEasy + "1", "Not a puzzle: it has more than 81 cells", {}, false},
      {"letters", with(kEasy, 40, 'x'), "Not a puzzle: \"x\" is no digit", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openEntry();
    // Hands the text to the engine as a paste would, so the verdict comes from the scene's own
    // handling and no check key is tapped.
    engine.receiveText(c.text);
    EXPECT_EQ(text("PuzzleVerdict"), c.verdict);
    std::vector<int> shown;
    for (int i = 0; i < 81; ++i) {
      // Gathered from cell 0 upwards, so the expected list in each case has to be in ascending
      // order.
      if (marked(i)) shown.push_back(i);
    }
    EXPECT_EQ(shown, c.marked);
    EXPECT_EQ(visible("EntryPlay"), c.plays);
  }
  // Text that is no puzzle leaves the board as it was.
  openEntry();
  engine.receiveText(kEasy);
  engine.receiveText("hello");
  // The refused text must neither clear the board nor fill part of it; all 81 cells still spell
  // kEasy.
  EXPECT_EQ(puzzleText(entry().givens()), kEasy);
}

TEST_F(EntryFlow, GivensTappedInAreCheckedAndPlayedWithEveryFeature) {
  openEntry();
  EXPECT_FALSE(visible("EntryPlay"));
  for (int i = 0; i < 81; ++i) {
    if (kEasy[static_cast<size_t>(i)] == '0') continue;
    tap("Cell" + std::to_string(i));
    // The std::string is needed: adding a char to a bare literal would move a pointer instead of
    // making a name such as Key4.
    tap(std::string("Key") + kEasy[static_cast<size_t>(i)]);
  }
  // A slip, mended with the eraser.
  tap("Cell2");
  tap("Key9");
  tap("Erase");
  tap("Cell2");
  tap("Key4");
  tap("PuzzleCheck");
  EXPECT_EQ(text("PuzzleVerdict"), "One solution: Easy");
  // A change after the check asks for another one.
  tap("Cell3");
  // Cell 3 is empty in kEasy, so the 7 is an additional given. Erasing it brings back the checked
  // puzzle, yet Play stays out of reach until the check is run again.
  tap("Key7");
  EXPECT_FALSE(visible("EntryPlay"));
  tap("Erase");
  tap("PuzzleCheck");
  ASSERT_TRUE(visible("EntryPlay"));

  tap("EntryPlay");
  ASSERT_EQ(engine.activeSceneName(), "GameScene");
  for (int i = 0; i < 81; ++i) {
    const GridSquare& cell = *find("Cell" + std::to_string(i)).get<GridSquare>();
    // Subtracting '0' turns the character into its number, and an empty cell's '0' into the 0 that
    // getNumber gives for it.
    EXPECT_EQ(cell.getNumber(), kEasy[static_cast<size_t>(i)] - '0') << i;
    EXPECT_EQ(cell.getCorrectNumber(), kSolved[static_cast<size_t>(i)] - '0') << i;
  }
  // An ASSERT, because the next line reads through the pointer and would crash on null.
  ASSERT_NE(puzzle_in_play::get(), nullptr);
  EXPECT_EQ(puzzle_in_play::get()->kind, "entered");

  // Kept and continued as any game, under its own heading in the statistics.
  engine.loadScene("MainMenu");
  EXPECT_EQ(puzzleText(Config::readOwnPuzzle()->givens), kEasy);
  tap("Continue");
  ASSERT_EQ(engine.activeSceneName(), "GameScene");
  // The kind has to survive saving and continuing, since the win below is filed by it.
  EXPECT_EQ(puzzle_in_play::get()->kind, "entered");
  find("Board").get<Grid>()->solveSudoku();
  EXPECT_EQ(stats::load().of(stats::kEnteredHeading).won, 1);
  // The check graded this puzzle Easy, but a win on an entered puzzle must not raise the figures
  // of the Easy level.
  EXPECT_EQ(stats::load().of("Easy").won, 0);
  engine.loadScene("MainMenu");
  tap("Stats");
  EXPECT_EQ(text("StatsEntered"), "Your puzzles: 1 won of 1");
}

class LinkFlow : public EntryFlow {
 protected:
  void TearDown() override {
    puzzle_link::open("");  // nothing left for the next test's menu
    puzzle_link::take();
    EntryFlow::TearDown();
  }
  void openLink(const std::string& link) {
    // The link has to be waiting before the menu loads, since the loading menu is what picks it
    // up. It may go straight on to the game, so each test checks for itself which scene it ended
    // in.
    puzzle_link::open(link);
    engine.loadScene("MainMenu");
  }
};

TEST_F(LinkFlow, AUniqueLinkedPuzzleStartsAtOnceWhenNoGameIsSaved) {
  openLink(kEasy);
  ASSERT_EQ(engine.activeSceneName(), "GameScene");
  EXPECT_EQ(puzzle_in_play::get()->kind, "entered");
  EXPECT_EQ(puzzleText(find("Board").get<Grid>()->puzzleGivens()), kEasy);
  // The link was used: the next menu opens as ever.
  engine.loadScene("MainMenu");
  // Had the link stayed behind, this second load would have started the puzzle again or shown the
  // panel.
  EXPECT_EQ(engine.activeSceneName(), "MainMenu");
  EXPECT_FALSE(visible("LinkPanel"));
}

TEST_F(LinkFlow, ALinkAsksBeforeASavedGameIsGivenUp) {
  startGame("Hard");
  // Going back to the menu is what saves the Hard game, and a link asks first only when there is
  // such a game.
  engine.loadScene("MainMenu");
  const std::string saved = Config::readBoardLevel();
  ASSERT_EQ(saved, "Hard");

  openLink(kEasy);
  ASSERT_EQ(engine.activeSceneName(), "MainMenu");
  ASSERT_TRUE(visible("LinkPanel"));
  EXPECT_NE(text("LinkText").find("Your saved game will be replaced"), std::string::npos) << text("LinkText");
  tap("LinkClose");
  EXPECT_FALSE(visible("LinkPanel"));
  EXPECT_EQ(Config::readBoardLevel(), "Hard");
  // The kept game came from the bank, so it has no puzzle of its own; a value here would mean the
  // link had overwritten it despite the tap on close.
  EXPECT_EQ(Config::readOwnPuzzle(), std::nullopt);

  openLink(kEasy);
  tap("LinkPlay");
  ASSERT_EQ(engine.activeSceneName(), "GameScene");
  engine.loadScene("MainMenu");
  // Once the player accepts, the linked puzzle takes the place of the Hard game in the save.
  EXPECT_EQ(puzzleText(Config::readOwnPuzzle()->givens), kEasy);
}

TEST_F(LinkFlow, ABadLinkGetsAMessageAndTheMenu) {
  // The first two links cannot be read as a puzzle: 81 characters less 3 are 78, and the p of "p="
  // is no digit, because the link is expected here without that prefix. The last two can be read
  // but fail the check, so the message begins differently.
  struct Case {
    std::string link;
    const char* says;
  } cases[] = {
      {kEasy.substr(3), "This link holds no puzzle: it has 78 cells, not 81."},
      {"p=" + kEasy, "This link holds no puzzle: \"p\" is no digit."},
      {with(kEasy, 0, '1'), "This link's puzzle cannot be played. No solution: the marked numbers clash."},
      {std::string(81, '0'), "This link's puzzle cannot be played. More than one solution."},
  };
  for (const Case& c : cases) {
    openLink(c.link);
    ASSERT_EQ(engine.activeSceneName(), "MainMenu") << c.link;
    EXPECT_TRUE(visible("LinkPanel")) << c.link;
    // The panel only informs here: with nothing playable, the key to play must stay hidden.
    EXPECT_FALSE(visible("LinkPlay")) << c.link;
    EXPECT_EQ(text("LinkText"), c.says);
    tap("LinkClose");
    EXPECT_FALSE(visible("LinkPanel"));
    EXPECT_FALSE(Config::gameDataFileExist()) << "nothing was played";
  }
}

TEST_F(LinkFlow, ShareHandsOnThePuzzleAloneAndItsLinkOpensIt) {
  const SudokuData::SudokuBoardData dealt = startGame("Medium");
  const std::string givens = puzzleText(*dealt.unsolved_data);
  // A move first: the link must not carry it.
  const int empty = static_cast<int>(givens.find('0'));
  tap("Cell" + std::to_string(empty));
  tap("Key" + std::to_string((*dealt.solved_data)[static_cast<size_t>(empty)]));
  tap("Pause");
  tap("Share");
  ASSERT_EQ(engine.sharedLinks().size(), 1u);
  // The filled cell is still '0' in the shared text, which shows that the givens were shared and
  // not the board as played.
  EXPECT_EQ(engine.sharedLinks().back(), "p=" + givens);

  // The friend who opens it (no saved game on their phone) plays that puzzle from its start.
  engine.loadScene("MainMenu");
  // Deleted after the menu has loaded, because leaving the game saves it. With that save still
  // there, the link would ask first instead of starting the game.
  Config::deleteDataFile();
  // Drops the two characters "p=", as openLink takes the puzzle text alone.
  openLink(engine.sharedLinks().back().substr(2));
  ASSERT_EQ(engine.activeSceneName(), "GameScene");
  EXPECT_EQ(puzzleText(find("Board").get<Grid>()->puzzleGivens()), givens);
  EXPECT_EQ(find("Cell" + std::to_string(empty)).get<GridSquare>()->getNumber(), 0);
}
