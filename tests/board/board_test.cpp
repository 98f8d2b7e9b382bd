// The board: its start, the cell layout, selection fills, refused notes, group flashes, the win
// check, the finished-number question, solving, and what leaving the screen undoes.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "BoardFixture.h"

namespace board_test {
namespace {

bool contains(const std::vector<int>& set, int i) { return std::find(set.begin(), set.end(), i) != set.end(); }

std::vector<int> peersAndSelf(int i) {
  LineIndicator lines;
  std::vector<int> all = lines.getHorizontalLine(i);
  for (int j : lines.getVerticalLine(i)) all.push_back(j);
  for (int j : lines.getSquare(i)) all.push_back(j);
  return all;
}

// ---- start ----

TEST_F(BoardTest, DrawnBoardIsAPuzzleOfTheLevelAtAnIndexBelowFifty) {
  Layout layout;
  layout.note_text = "0";  // a new game clears every slot, whatever the template reads
  startGame("Medium", std::nullopt, layout);
  const auto bank = SudokuData::Instance->sudoku_game.at("Medium");
  std::set<int> seen;
  for (int seed = 0; seed < 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    takeLog();
    engine.seedRandom(seed);
    forgetDealt();  // the plain draw, as in a new data directory
    engine.loadScene("Game");
    const std::vector<std::string> log = takeLog();
    int drawn = -1;
    int started = 0;
    for (const std::string& line : log) {
      if (line.rfind("Selected ", 0) == 0) drawn = std::stoi(line.substr(9));
      started += line == "Grid Square";
    }
    ASSERT_GE(drawn, 0);
    ASSERT_LT(drawn, 50);
    EXPECT_NE(std::find(log.begin(), log.end(), "Selected " + std::to_string(drawn) + " Sudoku data"), log.end());
    EXPECT_EQ(started, 81);
    seen.insert(drawn);

    const auto& given = *bank.at(drawn).unsolved_data;
    const auto& solution = *bank.at(drawn).solved_data;
    for (int i = 0; i < 81; ++i) {
      ASSERT_EQ(cell(i).getNumber(), given[i]) << "cell " << i;
      ASSERT_EQ(cell(i).getCorrectNumber(), solution[i]) << "cell " << i;
      ASSERT_EQ(cell(i).getHasDefaultValue(), given[i] != 0) << "cell " << i;
      ASSERT_FALSE(cell(i).hasError()) << "cell " << i;
      ASSERT_EQ(numberLabel(i).text(), given[i] ? std::to_string(given[i]) : " ");
      ASSERT_EQ(notes(i), noteSlots({})) << "cell " << i;
    }
  }
  EXPECT_GT(seen.size(), 20u);  // it really draws
}

TEST_F(BoardTest, LevelLabelSpellsVeryHardOut) {
  startGame("Easy");
  for (const auto& [level, shown] : std::vector<std::pair<std::string, std::string>>{
           {"Easy", "Easy"}, {"Medium", "Medium"}, {"Hard", "Hard"}, {"VeryHard", "Very Hard"}}) {
    GameSettings::Instance->setGameMode(level);
    engine.loadScene("Game");
    EXPECT_EQ(engine.find("Difficulty")->get<engine::Text>()->text(), shown);
  }
}

TEST_F(BoardTest, WithoutALevelTheCellsArePlacedButStayEmpty) {
  startGame("");
  EXPECT_EQ(engine.find("Difficulty")->get<engine::Text>()->text(), " ");
  EXPECT_EQ(engine.find("Board")->childCount(), 81u);
  for (int i = 0; i < 81; ++i) ASSERT_EQ(cell(i).getNumber(), 0);
  EXPECT_EQ(cellObject(80).localPosition(), (engine::Vec3{400, -400, 0}));  // placed all the same
}

TEST_F(BoardTest, TemplateWithoutCellBehaviourIsReportedAtErrorLevel) {
  Layout layout;
  layout.template_has_cell = false;
  startGame("Easy", std::nullopt, layout);
  bool reported = false;
  for (const auto& line : engine::Log::lines()) {
    reported |= line.level == engine::LogLevel::Error &&
                line.text == "grid_square object need to have GridSquare script attached!";
  }
  EXPECT_TRUE(reported);
}

TEST_F(BoardTest, CellsAreNamedByIndexAndPlacedWithWiderGapsBetweenBoxes) {
  Layout layout;
  layout.rect = 80;
  layout.scale = 0.5f;
  layout.every_offset = 10;  // 80 × 0.5 + 10: a step of 50
  layout.gap = 10;
  startGame("Easy", std::nullopt, layout);
  engine::Object& board = *engine.find("Board");
  ASSERT_EQ(board.childCount(), 81u);
  for (size_t k = 0; k < 81; ++k) {
    ASSERT_EQ(board.child(k)->name(), "Cell" + std::to_string(k));
    ASSERT_EQ(board.child(k)->localScale(), (engine::Vec3{0.5f, 0.5f, 0.5f}));
  }
  EXPECT_EQ(cellObject(0).localPosition(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(cellObject(3).localPosition(), (engine::Vec3{160, 0, 0}));
  EXPECT_EQ(cellObject(8).localPosition(), (engine::Vec3{420, 0, 0}));
  EXPECT_EQ(cellObject(27).localPosition(), (engine::Vec3{0, -160, 0}));
  EXPECT_EQ(cellObject(80).localPosition(), (engine::Vec3{420, -420, 0}));
}

// ---- selection ----

TEST_F(BoardTest, TapPaintsTheCellWhiteItsGroupsHighlightedAndWrongCellsPlainRed) {
  Puzzle puzzle = Puzzle::full().blank({10});
  for (int wrong : {0, 4, 80}) puzzle.put(wrong, puzzle.otherThanSolution(wrong, 1));
  startGame("Easy", puzzle);
  // Before any tap a wrong cell shows its own error colour.
  EXPECT_EQ(fill(0), kErrorColor);
  EXPECT_EQ(fill(80), kErrorColor);
  takeLog();

  auto expectPicture = [&](int tapped) {
    const std::vector<int> groups = peersAndSelf(tapped);
    for (int i = 0; i < 81; ++i) {
      const Color expected = i == tapped           ? Color::white()
                             : cell(i).hasError()  ? Color::red()
                             : contains(groups, i) ? kHighlight
                                                   : Color::clearWhite();
      ASSERT_EQ(fill(i), expected) << "cell " << i << " after a tap on " << tapped;
      ASSERT_EQ(numberLabel(i).color(), Color::white()) << "label " << i << " after a tap on " << tapped;
    }
  };

  tap(0);  // a wrong cell: white while selected
  expectPicture(0);
  EXPECT_EQ(takeLog(), std::vector<std::string>{"correct number: " + std::to_string(puzzle.solved[0])});

  tap(10);
  key(puzzle.solved[10]);  // greens the labels of that number
  tap(8);                  // 0 and 4 stand in the highlighted row: red all the same
  expectPicture(8);
  tap(8);
  expectPicture(8);
  EXPECT_EQ(counts.square_selected, 4);
}

// The colours stay the ones above; the picture under them and the label's weight tell a wrong
// number and the player's own numbers apart in any colour, or in none.
TEST_F(BoardTest, AWrongNumberWearsTheWrongPictureUntilCorrectedOrErasedAndEntriesAreLighter) {
  Puzzle puzzle = Puzzle::full().blank({10, 20});
  puzzle.put(30, puzzle.otherThanSolution(30, 2));
  startGame("Easy", puzzle);
  auto picture = [&](int i) { return cellObject(i).get<engine::Image>()->picture(); };
  EXPECT_EQ(picture(30), kWrongPicture) << "a wrong number standing when the board is filled";
  EXPECT_EQ(picture(10), kCellPicture);

  tap(10);
  key(puzzle.otherThanSolution(10, 1));
  EXPECT_EQ(picture(10), kWrongPicture);
  EXPECT_EQ(fill(10), kErrorColor) << "the colour is still the error colour";
  EXPECT_FALSE(numberLabel(10).bold()) << "the player's number";
  EXPECT_TRUE(numberLabel(0).bold()) << "a given keeps the template's weight";
  key(puzzle.otherThanSolution(10, 2));
  EXPECT_EQ(picture(10), kWrongPicture) << "wrong again";
  key(puzzle.solved[10]);
  EXPECT_EQ(picture(10), kCellPicture) << "corrected";
  EXPECT_FALSE(numberLabel(10).bold());

  tap(20);
  key(puzzle.otherThanSolution(20, 1));
  erase();
  EXPECT_EQ(picture(20), kCellPicture) << "erased";
  tap(30);
  EXPECT_EQ(picture(30), kWrongPicture) << "selected, still wrong";
}

// ---- refused notes ----

TEST_F(BoardTest, RefusedNoteFlashesTheCellsInTheWayYellowThenHighlightTwoSecondsLater) {
  const Puzzle puzzle = Puzzle::full().blank({40});
  startGame("Easy", puzzle);
  const int note = puzzle.solved[39];  // in the same row and box as 40, and once in its column
  int in_column = -1;
  LineIndicator lines;
  for (int i : lines.getVerticalLine(40)) {
    if (puzzle.solved[i] == note) in_column = i;
  }
  ASSERT_GE(in_column, 0);

  tap(40);
  notesMode(true);
  key(note);
  EXPECT_EQ(notes(40), noteSlots({}));
  EXPECT_EQ(counts.check_auto_correct, 1);
  for (int i = 0; i < 81; ++i) {
    const bool flashed = i == 39 || i == in_column;
    ASSERT_EQ(fill(i) == Color::yellow(), flashed) << "cell " << i;
  }

  // A later tap repaints them, but the restore still comes two seconds after the flash.
  int elsewhere = 0;
  while (contains(peersAndSelf(elsewhere), 39) || contains(peersAndSelf(elsewhere), in_column)) ++elsewhere;
  advance(1.0);
  tap(elsewhere);
  EXPECT_EQ(fill(39), Color::clearWhite());
  advance(0.9);
  EXPECT_EQ(fill(39), Color::clearWhite());
  EXPECT_EQ(fill(in_column), Color::clearWhite());
  advance(0.1);
  EXPECT_EQ(fill(39), kHighlight);
  EXPECT_EQ(fill(in_column), kHighlight);

  // The board's answer lists a cell once per group it shares: 39 for the row and for the box.
  EXPECT_EQ(GameEvents::OnCheckAutoCorrectMethod(40, note), (std::vector<int>{39, in_column, 39}));
}

// ---- completed groups and the win ----

TEST_F(BoardTest, EntryCompletingRowAndBoxFlashesBothCellByCell) {
  // Cell 0 completes row 0 and box 0; column 0 still misses cell 27.
  const Puzzle puzzle = Puzzle::full().blank({0, 27});
  startGame("Easy", puzzle);
  LineIndicator lines;
  const std::vector<int> row = lines.getHorizontalLine(0);
  const std::vector<int> box = lines.getSquare(0);

  tap(0);
  key(puzzle.solved[0]);
  EXPECT_EQ(counts.board_completed, 0);

  // Frame f is 0.1·f s after the entry; frame 0 is the moment of the entry itself.
  std::vector<int> green_at(81, -1), cleared_at(81, -1);
  for (int frame = 0; frame <= 30; ++frame) {
    if (frame > 0) advance(0.1);
    for (int i = 0; i < 81; ++i) {
      if (fill(i) == Color::green() && green_at[i] < 0) green_at[i] = frame;
      if (green_at[i] >= 0 && cleared_at[i] < 0 && fill(i) == Color::clearWhite()) cleared_at[i] = frame;
    }
  }
  for (int k = 0; k < 9; ++k) {
    for (int i : {row[k], box[k]}) {
      EXPECT_EQ(green_at[i], k) << "cell " << i;
      EXPECT_EQ(cleared_at[i], k + 20) << "cell " << i;
    }
  }
  for (int i = 0; i < 81; ++i) {
    if (!contains(row, i) && !contains(box, i)) {
      ASSERT_EQ(green_at[i], -1) << "cell " << i << " flashed";
    }
  }
}

TEST_F(BoardTest, AGroupHoldingAWrongNumberDoesNotFlash) {
  // Cell 0 is the last empty cell of row 0, column 0 and box 0; one other cell holds a wrong
  // number. The entry flashes exactly the groups the wrong cell is not in.
  LineIndicator lines;
  const std::vector<int> row = lines.getHorizontalLine(0);
  const std::vector<int> column = lines.getVerticalLine(0);
  const std::vector<int> box = lines.getSquare(0);
  struct Case {
    const char* where;
    int wrong_cell;
  } cases[] = {{"in the row", 5}, {"in the column", 45}, {"in the box", 10}, {"in the row and the box", 1}};
  for (const Case& c : cases) {
    Puzzle puzzle = Puzzle::full().blank({0});
    puzzle.put(c.wrong_cell, puzzle.otherThanSolution(c.wrong_cell, 1));
    startGame("Easy", puzzle);  // a new game scene for each case
    resetCounts();
    tap(0);
    key(puzzle.solved[0]);
    std::vector<bool> flashed(81, false);
    for (int frame = 0; frame <= 12; ++frame) {
      if (frame > 0) advance(0.1);
      for (int i = 0; i < 81; ++i) flashed[i] = flashed[i] || fill(i) == Color::green();
    }
    std::vector<bool> expected(81, false);
    for (const std::vector<int>* group : {&row, &column, &box}) {
      if (contains(*group, c.wrong_cell)) continue;
      for (int i : *group) expected[i] = true;
    }
    for (int i = 0; i < 81; ++i) EXPECT_EQ(flashed[i], expected[i]) << c.where << ": cell " << i;
    EXPECT_EQ(counts.board_completed, 0) << c.where;
  }
}

TEST_F(BoardTest, WinningEntryRaisesBoardCompletedOnceBeforeItsGroupsFlash) {
  const Puzzle puzzle = Puzzle::full().blank({40});
  startGame("Easy", puzzle);
  int green_then = -1;
  std::string label_then;
  counts.at_board_completed = [&] {
    green_then = 0;
    for (int i = 0; i < 81; ++i) green_then += fill(i) == Color::green();
    label_then = numberLabel(40).text();
  };

  tap(40);
  key(puzzle.solved[40]);
  EXPECT_EQ(counts.board_completed, 1);
  EXPECT_EQ(green_then, 0);
  EXPECT_EQ(label_then, " ");  // the cell shows its number only after the checks
  EXPECT_EQ(numberLabel(40).text(), std::to_string(puzzle.solved[40]));
  for (int first : {36, 4, 30}) EXPECT_EQ(fill(first), Color::green()) << "first cell of a group: " << first;

  advance(3);
  EXPECT_EQ(counts.board_completed, 1);
}

// ---- finished numbers and solving ----

TEST_F(BoardTest, NumberIsFinishedWhenItsOwnCellsHoldItWhateverStandsElsewhere) {
  Puzzle puzzle = Puzzle::full();
  const int n = puzzle.solved[0];
  int elsewhere = 1;
  while (puzzle.solved[elsewhere] == n) ++elsewhere;
  puzzle.put(elsewhere, n);  // a wrong copy of n
  int open = 80;
  while (puzzle.solved[open] == n || puzzle.solved[open] == puzzle.solved[elsewhere]) --open;
  puzzle.blank({open});
  startGame("Easy", puzzle);

  EXPECT_TRUE(GameEvents::IsNumberFinishedMethod(n));
  EXPECT_FALSE(GameEvents::IsNumberFinishedMethod(puzzle.solved[elsewhere]));  // its cell holds n
  const int missing = puzzle.solved[open];
  EXPECT_FALSE(GameEvents::IsNumberFinishedMethod(missing));
  tap(open);
  EXPECT_TRUE(key(missing));  // the key's question right after the entry sees it on the board
}

TEST_F(BoardTest, SolveShowsEverySolutionButLeavesWrongFlagsAndFills) {
  Puzzle puzzle = Puzzle::full().blank({40, 41, 50});
  puzzle.put(0, puzzle.otherThanSolution(0, 3));
  startGame("Easy", puzzle);
  tap(40);
  notesMode(true);
  key(puzzle.solved[40]);
  ASSERT_EQ(notes(40), noteSlots({puzzle.solved[40]}));
  const Color wrong_fill = fill(0);

  grid().solveSudoku();
  for (int i = 0; i < 81; ++i) {
    ASSERT_EQ(numberLabel(i).text(), std::to_string(puzzle.solved[i])) << "cell " << i;
    ASSERT_EQ(notes(i), noteSlots({})) << "cell " << i;
  }
  EXPECT_TRUE(cell(0).hasError());
  EXPECT_EQ(fill(0), wrong_fill);
  EXPECT_EQ(counts.board_completed, 1);
}

// ---- saved notes, as the restore path puts them back ----

TEST_F(BoardTest, SavedNotesAreWrittenUnlessTheNumberNowStandsAround) {
  // Around 40 only cell 36 holds a number, so every note but 36's is free there.
  Puzzle puzzle = Puzzle::full();
  puzzle.blank(peersAndSelf(40)).put(36, puzzle.solved[36]);
  startGame("Easy", puzzle);
  const int a = puzzle.solved[40], b = puzzle.solved[41], taken = puzzle.solved[36];

  cell(40).setGridNotes({b, taken, a});  // notes mode is off: saved notes go in all the same
  EXPECT_EQ(notes(40), noteSlots({a, b}));
  EXPECT_EQ(fill(36), Color::yellow());
  cell(40).setGridNotes({a});  // a shown note is written again, not taken away
  EXPECT_EQ(notes(40), noteSlots({a, b}));
}

// ---- leaving the screen ----

TEST_F(BoardTest, LeavingTheScreenTakesEveryBoardAndCellHandlerOffAndClearsTheFlags) {
  startGame("Easy");
  EXPECT_EQ(bus_probe::subscribers(GameEvents::OnIsNumberFinished), 1u);
  EXPECT_EQ(bus_probe::subscribers(GameEvents::OnSquareSelected), 2u);  // the test's counter and the board
  EXPECT_EQ(bus_probe::subscribers(GameEvents::OnUpdateSquareNumber), 81u);
  GameSettings::Instance->setExitAfterWon(true);
  GameSettings::Instance->setContinuePreviousGame(true);

  engine.loadScene("Menu");
  EXPECT_EQ(bus_probe::subscribers(GameEvents::OnSquareSelected), 1u);
  EXPECT_EQ(bus_probe::subscribers(GameEvents::OnCheckAutoCorrect), 1u);
  EXPECT_EQ(bus_probe::subscribers(GameEvents::OnRemoveUsedNote), 1u);
  EXPECT_EQ(bus_probe::subscribers(GameEvents::OnCheckChunkMatch), 1u);
  EXPECT_EQ(bus_probe::subscribers(GameEvents::OnIsNumberFinished), 0u);
  EXPECT_EQ(bus_probe::subscribers(GameEvents::OnUpdateSquareNumber), 0u);
  EXPECT_EQ(bus_probe::subscribers(GameEvents::OnClearNumber), 0u);
  EXPECT_EQ(bus_probe::subscribers(GameEvents::OnNotesActive), 0u);
  EXPECT_FALSE(GameSettings::Instance->getExitAfterWon());
  EXPECT_FALSE(GameSettings::Instance->getContinuePreviousGame());
}

}  // namespace
}  // namespace board_test
