// What a player who does not see the screen hears and is told on the real game screen: the
// announcements of mistakes, refused notes, completed groups and the win, and the words and states
// of the cells, the lives and the look toggle.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Accessible.h"
#include "engine/Engine.h"
#include "puzzles/SudokuData.h"
#include "scenes/SceneFixture.h"

namespace {

// Plays real games by taps and compares the announcements and accessible names with ones worked
// out here from the puzzle. newGame() must run first: it fills givens, solution and board, which
// the other helpers read. enter() keeps board in step with the correct entries on the screen, and
// completed() works out from it which groups an entry has just filled. said() takes the waiting
// announcements away, so each check sees only what was said since the one before.
class AnnouncerTest : public SceneFixture {
 protected:
  AnnouncerTest() : SceneFixture(23) {}

  void newGame() {
    auto data = startGame("Easy");
    givens = *data.unsolved_data;
    solution = *data.solved_data;
    board = givens;
    // Throws away whatever was announced while the game started, so the first check of a test
    // begins with nothing waiting.
    engine.takeAnnouncements();
  }
  std::string cell(int i) { return "Cell" + std::to_string(i); }
  void enter(int i, int number) {
    tap(cell(i));
    tap("Key" + std::to_string(number));
    // A wrong number is left out, so for completed() a cell counts as filled only once it holds
    // its solution.
    if (number == solution[i]) board[i] = number;
  }
  std::vector<std::string> said() { return engine.takeAnnouncements(); }
  engine::AccessState words(const std::string& name) { return find(name).get<engine::Accessible>()->state(); }
  int firstEmpty() const {
    for (int i = 0; i < 81; ++i) {
      if (givens[i] == 0) return i;
    }
    return -1;
  }
  // A number other than the solution that does not stand in the cell's row, column or box, if any.
  int wrongFor(int i) const { return solution[i] % 9 + 1; }

  // The groups a correct entry at i completes, in the words the game says.
  std::string completed(int i) const {
    // The box number comes from whole-number division: cell 33 is in row 3, column 6, so its box
    // is 3 / 3 * 3 + 6 / 3 = 5. All three count from 0, while the spoken names count from 1.
    const int row = i / 9, column = i % 9, box = row / 3 * 3 + column / 3;
    // Tells whether every cell the predicate picks is filled. The entry at i must already be in
    // board, so completed() is called after enter().
    auto full = [&](auto member) {
      for (int k = 0; k < 81; ++k) {
        if (member(k) && board[k] == 0) return false;
      }
      return true;
    };
    std::vector<std::string> done;
    if (full([&](int k) { return k / 9 == row; })) done.push_back("row " + std::to_string(row + 1));
    if (full([&](int k) { return k % 9 == column; })) done.push_back("column " + std::to_string(column + 1));
    if (full([&](int k) { return (k / 27) * 3 + (k % 9) / 3 == box; }))
      done.push_back("box " + std::to_string(box + 1));
    // The join below changes the first letter of its text, so it must not be given an empty list.
    return done.empty() ? "" : a11y_groups(done);
  }
  static std::string a11y_groups(const std::vector<std::string>& done) {
    std::string text;
    for (size_t k = 0; k < done.size(); ++k) {
      // The last name is joined with "and", the earlier ones with commas: row 1, column 2 and box
      // 1 become "Row 1, column 2 and box 1 complete."
      if (k > 0) text += (k + 1 == done.size()) ? " and " : ", ";
      text += done[k];
    }
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text + " complete.";
  }

  std::vector<int> givens, solution, board;
};

TEST_F(AnnouncerTest, MistakesAreToldWithTheLivesLeftAndTheLastOneWithTheGameOver) {
  newGame();
  const int i = firstEmpty();
  const std::vector<std::string> expected[] = {
      {"Wrong number. 2 lives left."}, {"Wrong number. 1 life left."}, {"Wrong number. No lives left: game over."}};
  // The offset from the solution is k + 1, from 1 to 3 and wrapping after 9, so the numbers differ
  // from each other and from the solution. For a solution of 8 they are 9, 1 and 2.
  for (int k = 0; k < 3; ++k) {
    // Another wrong number each time: the one the cell shows already is no new mistake.
    enter(i, (solution[i] + k) % 9 + 1);
    EXPECT_EQ(said(), expected[k]);
  }
  EXPECT_TRUE(visible("GameOverPanel"));
}

TEST_F(AnnouncerTest, ARefusedNoteIsToldWithWhereItsNumberStandsAndAnAcceptedOrRemovedOneIsNot) {
  newGame();
  // An empty cell, a number standing in its row (and perhaps its column or box), and one that
  // stands nowhere near it.
  int target = -1, taken = 0, free = 0;
  for (int i = 0; i < 81 && target < 0; ++i) {
    if (givens[i] != 0) continue;
    std::set<int> near;
    for (int k = 0; k < 81; ++k) {
      // Two cells share a box when both their band of three rows (k / 27) and their stack of three
      // columns (k % 9 / 3) agree. Cells 40 and 50 both give 1 and 1.
      const bool same = k / 9 == i / 9 || k % 9 == i % 9 || (k / 27 == i / 27 && k % 9 / 3 == i % 9 / 3);
      if (same && givens[k] != 0) near.insert(givens[k]);
    }
    for (int k = i / 9 * 9; k < i / 9 * 9 + 9 && taken == 0; ++k) taken = givens[k];
    for (int v = 1; v <= 9 && free == 0; ++v) {
      if (!near.count(v)) free = v;
    }
    if (taken != 0 && free != 0) target = i;
  }
  // The taps below need a real cell, so a puzzle without a suitable one stops the test here.
  ASSERT_GE(target, 0);
  std::string where = "row";
  auto standsIn = [&](auto member) {
    for (int k = 0; k < 81; ++k) {
      if (member(k) && givens[k] == taken) return true;
    }
    return false;
  };
  if (standsIn([&](int k) { return k % 9 == target % 9; })) where += ", column";
  if (standsIn([&](int k) { return k / 27 == target / 27 && k % 9 / 3 == target % 9 / 3; })) where += ", box";
  // Only the last comma turns into "and": "row, column, box" becomes "row, column and box", while
  // a lone "row" has no comma and stays as it is.
  if (const size_t comma = where.rfind(", "); comma != std::string::npos) where.replace(comma, 2, " and ");

  tap(cell(target));
  tap("Notes");
  tap("Key" + std::to_string(taken));
  const std::string n = std::to_string(taken);
  EXPECT_EQ(said(),
            (std::vector<std::string>{"Note " + n + " not added: " + n + " is already in this " + where + "."}));
  tap("Key" + std::to_string(free));
  EXPECT_TRUE(said().empty()) << "a note written is seen, not told";
  tap("Key" + std::to_string(free));
  EXPECT_TRUE(said().empty()) << "nor is one taken away";
  // With the note written and then removed, the cell must read as empty again, with no trace of a
  // note in its name.
  EXPECT_EQ(words(cell(target)).name,
            "Row " + std::to_string(target / 9 + 1) + ", column " + std::to_string(target % 9 + 1) + ", empty");
}

TEST_F(AnnouncerTest, EveryCompletedGroupIsToldUntilTheWinWhichIsToldWithItsTime) {
  newGame();
  engine.runFrame(1.5f);
  int entries = 0;
  for (int i = 0; i < 81; ++i) {
    if (givens[i] != 0) continue;
    enter(i, solution[i]);
    ++entries;
    // The final entry also fills its last groups, but the win is expected to be the only thing
    // said, in place of them.
    const bool last = board == solution;
    const std::string groups = completed(i);
    std::vector<std::string> expected;
    if (last) {
      expected.push_back("Solved! Time " + text("Clock") + ".");
    } else if (!groups.empty()) {
      expected.push_back(groups);
    }
    ASSERT_EQ(said(), expected) << "after the entry at " << i;
  }
  // Guards against a loop that passes because it found nothing to enter.
  EXPECT_GT(entries, 0);
  EXPECT_TRUE(visible("WinPanel"));
}

TEST_F(AnnouncerTest, CellsSayTheirPlaceNumberNotesAndAWrongEntry) {
  newGame();
  const int i = firstEmpty();
  const std::string place = "Row " + std::to_string(i / 9 + 1) + ", column " + std::to_string(i % 9 + 1);
  EXPECT_EQ(words(cell(i)).name, place + ", empty");
  int given = 0;
  while (givens[given] == 0) ++given;
  EXPECT_EQ(words(cell(given)).name, "Row " + std::to_string(given / 9 + 1) + ", column " +
                                         std::to_string(given % 9 + 1) + ", " + std::to_string(givens[given]));

  // A wrong entry is marked in the cell's name and costs a life. Erasing it brings the cell's name
  // back to empty, ready for the right number.
  enter(i, wrongFor(i));
  EXPECT_EQ(words(cell(i)).name, place + ", " + std::to_string(wrongFor(i)) + ", wrong");
  EXPECT_EQ(words("Lives").name, "Mistakes 1 of 3, 2 lives left");
  tap("Eraser");
  EXPECT_EQ(words(cell(i)).name, place + ", empty");
  enter(i, solution[i]);
  EXPECT_EQ(words(cell(i)).name, place + ", " + std::to_string(solution[i]));

  // The grid place counts row, column and box from 0, unlike the spoken name, which counts from 1.
  const engine::GridPlace p = find(cell(i)).get<engine::GridCell>()->place();
  EXPECT_EQ(p, (engine::GridPlace{i / 9, i % 9, i / 27 * 3 + i % 9 / 3}));
}

TEST_F(AnnouncerTest, TheLookToggleIsCalledByWhatItGivesAndPressedWhileTheLightBoardShows) {
  newGame();
  // The name stays the same and only the pressed state flips. The Notes button below works the
  // other way, carrying its state in its name.
  EXPECT_EQ(words("Theme"), (engine::AccessState{"Light board", false}));
  tap("Theme");
  EXPECT_EQ(words("Theme"), (engine::AccessState{"Light board", true}));
  tap("Theme");
  EXPECT_EQ(words("Theme"), (engine::AccessState{"Light board", false}));
  EXPECT_EQ(words("Notes").name, "Notes off");
  tap("Notes");
  EXPECT_EQ(words("Notes").name, "Notes on");
}

}  // namespace
