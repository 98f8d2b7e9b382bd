// The player's helpers on the real game screen, by taps: hints, auto-notes, undo and the numbers
// left on the keys.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "board/GridSquare.h"
#include "controls/NumberButton.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Text.h"
#include "help/PlayHelp.h"
#include "help/StepFinder.h"
#include "help/TechniqueCards.h"
#include "puzzles/SudokuData.h"
#include "save/Config.h"
#include "scenes/SceneFixture.h"
#include "scenes/access/KeyShortcuts.h"
#include "techniques/StepBytes.h"
#include "techniques/StepText.h"

namespace {

using sudoku::techniques::Technique;

// A cell as the test sees it: its number and the notes it shows.
struct Seen {
  // 0 stands for an empty cell.
  int number = 0;
  // Bit k is set when the digit k + 1 is noted: notes 1 and 3 give binary 101, which is 5.
  unsigned notes = 0;
  // Lets whole boards be compared with == as vectors, as the undo and auto-notes tests do.
  friend bool operator==(const Seen&, const Seen&) = default;
};

class PlayHelpTest : public SceneFixture {
 protected:
  PlayHelpTest() : SceneFixture(7) {}

  GridSquare& cell(int i) { return *find("Cell" + std::to_string(i)).get<GridSquare>(); }
  bool marked(int i) { return find("Cell" + std::to_string(i)).findChild("HintMark")->activeInHierarchy(); }
  std::set<int> markedCells() {
    std::set<int> out;
    for (int i = 0; i < 81; ++i) {
      if (marked(i)) out.insert(i);
    }
    return out;
  }
  bool undoOn() { return find("Undo").get<engine::Selectable>()->interactable(); }
  int livesLost() {
    int lost = 0;
    for (int k = 0; k < 3; ++k) lost += visible("Life" + std::to_string(k));
    return lost;
  }
  std::vector<Seen> board() {
    std::vector<Seen> out;
    for (int i = 0; i < 81; ++i) {
      unsigned notes = 0;
      const auto slots = cell(i).getSquareNotes();
      for (int k = 0; k < 9; ++k) {
        if (slots[static_cast<size_t>(k)] != " ") notes |= 1u << k;
      }
      out.push_back({cell(i).getNumber(), notes});
    }
    return out;
  }
  // The numbers not standing in the cell's row, column or box, worked out here from the board.
  unsigned candidates(int i) {
    unsigned taken = 0;
    for (int j = 0; j < 81; ++j) {
      const bool peer = j != i && (j / 9 == i / 9 || j % 9 == i % 9 || (j / 27 == i / 27 && j % 9 / 3 == i % 9 / 3));
      if (peer && cell(j).getNumber() != 0) taken |= 1u << (cell(j).getNumber() - 1);
    }
    return ~taken & 0x1FFu;
  }
  // What the board shows a cell may hold: its notes where it has some, else every candidate.
  unsigned visibleCandidates(int i) {
    if (cell(i).getNumber() != 0) return 0;
    const unsigned notes = board()[static_cast<size_t>(i)].notes;
    return notes != 0 ? notes & candidates(i) : candidates(i);
  }
  // Checks a step against the board as a player would, from what it shows alone: each number it
  // rules out is one the board shows, and the pattern it names holds on the board's candidates.
  void expectCheckable(const sudoku::techniques::Step& step) {
    std::array<unsigned, 81> seen{};
    for (int i = 0; i < 81; ++i) seen[static_cast<size_t>(i)] = visibleCandidates(i);
    const auto has = [&](int i, int d) { return (seen[static_cast<size_t>(i)] >> (d - 1)) & 1u; };
    const auto unitCells = [](int u) {
      std::vector<int> out;
      for (int i = 0; i < 81; ++i) {
        const bool in = u < 9 ? i / 9 == u : u < 18 ? i % 9 == u - 9 : (i / 27) * 3 + (i % 9) / 3 == u - 18;
        if (in) out.push_back(i);
      }
      return out;
    };
    const std::set<int> cause(step.cells.begin(), step.cells.end());
    const int d = std::countr_zero(unsigned{step.digits}) + 1;
    for (const auto& e : step.eliminations)
      EXPECT_TRUE(has(e.cell, e.digit)) << int(e.cell) << " cannot show " << int(e.digit);
    switch (step.technique) {
      case Technique::NakedSingle:
        EXPECT_EQ(seen[step.cells.at(0)], unsigned{step.digits});
        break;
      case Technique::HiddenSingle:
      case Technique::Pointing:
      case Technique::BoxLineReduction:
        // The digit's places in the unit are the step's cells and no others.
        for (int i : unitCells(step.house))
          EXPECT_EQ(has(i, d) != 0, cause.contains(i)) << "cell " << i << " and " << d;
        break;
      case Technique::NakedPair:
      case Technique::NakedTriple:
      case Technique::NakedQuad:
        for (int i : cause) EXPECT_EQ(seen[static_cast<size_t>(i)] & ~unsigned{step.digits}, 0u) << "cell " << i;
        break;
      case Technique::HiddenPair:
      case Technique::HiddenTriple:
      case Technique::HiddenQuad:
        for (int i : unitCells(step.house)) {
          if (!cause.contains(i)) {
            EXPECT_EQ(seen[static_cast<size_t>(i)] & step.digits, 0u) << "cell " << i;
          }
        }
        break;
      case Technique::XWing:
      case Technique::Swordfish:
      case Technique::Jellyfish:
        for (int line = 0; line < 9; ++line) {
          if (!((step.baseLines >> line) & 1u)) continue;
          for (int i : unitCells(step.baseRows ? line : 9 + line))
            EXPECT_EQ(has(i, d) != 0, cause.contains(i)) << "cell " << i;
        }
        break;
      case Technique::XYWing:
      case Technique::XYZWing:
        // The pincers hold the digit the wing rules out, and two candidates each.
        for (size_t k = 1; k < 3; ++k) {
          EXPECT_TRUE(has(step.cells.at(k), d));
          EXPECT_EQ(std::popcount(seen[step.cells.at(k)]), 2);
        }
        break;
      case Technique::SimpleColouring:
        for (int i : cause) EXPECT_TRUE(has(i, d)) << "cell " << i;
        break;
      default:
        for (const auto& k : step.chain) EXPECT_TRUE(has(k.cell, k.digit)) << "chain at " << int(k.cell);
        break;
    }
  }
  // The cells whose hint mark shows the ring `part` ("HintCause" or "HintTarget").
  std::set<int> ringed(const char* part) {
    std::set<int> out;
    for (int i = 0; i < 81; ++i) {
      if (marked(i) && find("Cell" + std::to_string(i)).findChild("HintMark")->findChild(part)->activeSelf())
        out.insert(i);
    }
    return out;
  }
  std::string hintNotes(int i) {
    return find("Cell" + std::to_string(i)).findChild("HintMark")->findChild("HintNotes")->get<engine::Text>()->text();
  }
  // After any step: every number placed is the solution's, every note written holds the cell's
  // number and no number its row, column or box already has.
  void expectRightSoFar(const std::vector<int>& solution) {
    for (int i = 0; i < 81; ++i) {
      const Seen seen = board()[static_cast<size_t>(i)];
      const int number = solution[static_cast<size_t>(i)];
      if (seen.number != 0) {
        ASSERT_EQ(seen.number, number) << "cell " << i;
      } else if (seen.notes != 0) {
        ASSERT_TRUE((seen.notes >> (number - 1)) & 1u) << "cell " << i << " notes leave out " << number;
        ASSERT_EQ(seen.notes & ~candidates(i), 0u) << "cell " << i;
      }
    }
  }
  int firstEmpty(int from = 0) {
    for (int i = from; i < 81; ++i) {
      if (cell(i).getNumber() == 0) return i;
    }
    return -1;
  }
  void enter(int i, int number) {
    tap("Cell" + std::to_string(i));
    tap("Key" + std::to_string(number));
  }
  void note(int i, int number) {
    tap("Notes");
    enter(i, number);
    tap("Notes");
  }
  // The bank's puzzle `index` of `level`, continued as a saved game that holds only its givens.
  SudokuData::SudokuBoardData continueBankPuzzle(const std::string& level, int index) {
    startGame(level);  // the bank is filled in the game scene
    const SudokuData::SudokuBoardData puzzle =
        SudokuData::Instance->sudoku_game.at(level).at(static_cast<size_t>(index));
    tap("Menu");
    auto row = [](const std::vector<int>& v) {
      std::string s;
      for (int d : v) (s += std::to_string(d)) += ',';
      return s;
    };
    std::ofstream(Config::dataFilePath(), std::ios::trunc)
        << "#time:0\n#level:" << level << "\n#errors:0\n#board_index:" << index
        << "\n#unsolved:" << row(*puzzle.unsolved_data) << "\n#solved:" << row(*puzzle.solved_data) << "\n";
    engine.loadScene("MainMenu");
    tap("Continue");
    EXPECT_EQ(engine.activeSceneName(), "GameScene");
    return puzzle;
  }
};

TEST_F(PlayHelpTest, TappingOnlyHintThreeTimesAtATimeWinsAGameOfEachLevel) {
  for (const char* level : {"Easy", "Medium", "Hard", "VeryHard"}) {
    SCOPED_TRACE(level);
    const auto solution = *startGame(level).solved_data;
    int taps = 0;
    while (!visible("WinPanel") && taps < 1000) {
      tap("Hint");
      ASSERT_NE(text("HintText"), " ") << "a hint on an unsolved board says something";
      const auto& step = PlayHelp::instance->shownStep();
      ASSERT_TRUE(step.has_value());
      if (step->technique != Technique::NeedsGuessing) expectCheckable(*step);
      EXPECT_TRUE(markedCells().empty()) << "the nudge marks no cell";
      tap("Hint");
      ASSERT_FALSE(markedCells().empty());
      tap("Hint");
      taps += 3;
      expectRightSoFar(solution);
      engine.runFrame(0.05f);
    }
    EXPECT_TRUE(visible("WinPanel"));
    EXPECT_EQ(livesLost(), 0);
    for (int i = 0; i < 81; ++i) ASSERT_EQ(cell(i).getNumber(), solution[static_cast<size_t>(i)]) << i;
    tap("WinExit");
  }
}

// For each technique that a hint meets on the bank's puzzles, the first puzzle where it does:
// hints are taken until it is the next step; with every candidate noted, the hint names it,
// marks its cells and changes exactly what it proves.
TEST_F(PlayHelpTest, EachTechniqueIsNamedMarkedAndAppliedOnTheScreen) {
  struct Case {
    Technique technique;
    const char* level;
    int index;
  };
  const Case cases[] = {
      {Technique::NakedSingle, "Easy", 0},
      {Technique::HiddenSingle, "Easy", 0},
      {Technique::Pointing, "Medium", 1},
      {Technique::BoxLineReduction, "Medium", 2},
      {Technique::NakedPair, "Medium", 1},
      {Technique::HiddenPair, "Medium", 11},
      {Technique::NakedTriple, "Hard", 7},
      {Technique::HiddenTriple, "Medium", 33},
      {Technique::NakedQuad, "VeryHard", 13},
      {Technique::XWing, "Hard", 1},
      {Technique::Swordfish, "Hard", 1},
      {Technique::XYWing, "Hard", 1},
      {Technique::XYZWing, "Hard", 25},
      {Technique::SimpleColouring, "VeryHard", 2},
      {Technique::XChain, "VeryHard", 1},
      {Technique::XYChain, "VeryHard", 1},
      {Technique::AlternatingChain, "VeryHard", 1},
  };
  for (const Case& c : cases) {
    for (const bool withNotes : {true, false}) {
      const std::string name(techniqueName(c.technique));
      SCOPED_TRACE(name + (withNotes ? ", every candidate noted" : ", no notes"));
      const auto solution = *continueBankPuzzle(c.level, c.index).solved_data;
      const PlayHelp& help = *PlayHelp::instance;
      // With every candidate noted, what each step rules out shows on the board and stays there;
      // without, the hints write it as notes.
      if (withNotes) tap("AutoNotes");
      bool found = false;
      for (int hints = 0; hints < 300 && !found; ++hints) {
        tap("Hint");
        ASSERT_TRUE(help.shownStep().has_value()) << "after " << hints << " hints";
        if (help.shownStep()->technique == c.technique) {
          found = true;
        } else {
          tap("Hint");
          tap("Hint");
        }
      }
      ASSERT_TRUE(found);
      const auto step = *help.shownStep();

      // The nudge: where to look, with no cell and no number.
      const std::string nudge = text("HintText");
      EXPECT_TRUE(markedCells().empty());
      EXPECT_FALSE(std::regex_search(nudge, std::regex("row \\d, column \\d"))) << nudge;
      const std::string regionless =
          std::regex_replace(nudge, std::regex("(rows?|columns?|box) \\d( and \\d|, \\d)*"), "");
      EXPECT_FALSE(std::regex_search(regionless, std::regex("\\d"))) << nudge;

      // The reason: plain words, then the technique's name; the cells that prove it and the cells
      // it changes marked apart.
      const auto before = board();
      tap("Hint");
      const std::string reason = text("HintText");
      EXPECT_EQ(reason, sudoku::techniques::describeStep(step));
      EXPECT_NE(reason.find("(" + sudoku::techniques::stepName(step) + ")"), std::string::npos) << reason;
      EXPECT_EQ(board(), before) << "the reason changes nothing";
      const std::set<int> targets = ringed("HintTarget"), causes = ringed("HintCause");
      std::set<int> proving(step.cells.begin(), step.cells.end());
      for (const auto& k : step.chain) proving.insert(k.cell);
      for (int i : targets) proving.erase(i);
      EXPECT_EQ(causes, proving);
      EXPECT_FALSE(targets.empty());
      for (int i : causes) EXPECT_FALSE(targets.contains(i)) << i;
      if (!withNotes) {
        // Where the player keeps no notes, the numbers the step removes are drawn faintly.
        for (const auto& e : step.eliminations) {
          if (before[e.cell].notes != 0) continue;
          EXPECT_NE(hintNotes(e.cell).find(std::to_string(e.digit)), std::string::npos) << int(e.cell);
        }
      }
      const bool linksDrawn = visible("HintLink");
      EXPECT_EQ(linksDrawn, !step.chain.empty() || step.baseLines != 0);

      // Learn opens the technique's card; closed, the hint is still there for its move.
      ASSERT_TRUE(visible("HintLearn"));
      tap("HintLearn");
      ASSERT_TRUE(visible("HintCard"));
      EXPECT_EQ(text("HintCardTitle"), help::kTechniqueCards[static_cast<size_t>(help::cardOf(c.technique))].title);
      EXPECT_NE(text("HintCardText"), " ");
      tap("HintCardClose");
      EXPECT_FALSE(visible("HintCard"));
      EXPECT_EQ(text("HintText"), reason);

      // The move: what the reason said it changes, and nothing else.
      tap("Hint");
      const auto after = board();
      EXPECT_TRUE(markedCells().empty());
      EXPECT_FALSE(visible("HintLink"));
      EXPECT_FALSE(visible("HintLearn"));
      EXPECT_EQ(text("HintText"), " ");
      EXPECT_EQ(livesLost(), 0);
      std::set<int> changed;
      for (int i = 0; i < 81; ++i) {
        const Seen b = before[static_cast<size_t>(i)], a = after[static_cast<size_t>(i)];
        if (b == a) continue;
        if (a.number != b.number) {
          // A placement, through the entry chain: the solution's number, its notes pruned nearby.
          EXPECT_EQ(a.number, solution[static_cast<size_t>(i)]) << i;
          changed.insert(i);
          continue;
        }
        if (!step.placements.empty()) {
          // Around a placement only that number's notes go.
          EXPECT_EQ(b.notes & ~a.notes, 1u << (step.placements[0].digit - 1)) << i;
          continue;
        }
        changed.insert(i);
        unsigned ruledOut = 0;
        for (const auto& e : step.eliminations) {
          if (e.cell == i) ruledOut |= 1u << (e.digit - 1);
        }
        // A cell without notes is given the candidates it has left.
        const unsigned shownBefore = b.notes != 0 ? b.notes : candidates(i);
        EXPECT_EQ(a.notes, shownBefore & ~ruledOut) << "cell " << i << " loses exactly what the step rules out";
        EXPECT_TRUE(a.notes & (1u << (solution[static_cast<size_t>(i)] - 1)));
      }
      EXPECT_EQ(changed, targets) << "the cells marked as changed are the ones that change";
      for (const auto& e : step.eliminations) {
        EXPECT_FALSE((after[e.cell].notes >> (e.digit - 1)) & 1u)
            << "cell " << int(e.cell) << " still notes " << int(e.digit);
      }
      for (const auto& p : step.placements) EXPECT_EQ(after[p.cell].number, p.digit);
      tap("Menu");
    }
  }
}

// Notes the player erased take back what the hints had proven: the next hint relies on what the
// board shows, and the hints still win the game.
TEST_F(PlayHelpTest, AHintReliesOnlyOnWhatTheBoardShowsWhenItsNotesWereErased) {
  const auto solution = *continueBankPuzzle("VeryHard", 1).solved_data;
  const PlayHelp& help = *PlayHelp::instance;
  int erased = 0;
  for (int hints = 0; hints < 400 && !visible("WinPanel"); ++hints) {
    tap("Hint");
    ASSERT_TRUE(help.shownStep().has_value() || text("HintText") != " ");
    if (help.shownStep() && help.shownStep()->technique != Technique::NeedsGuessing) expectCheckable(*help.shownStep());
    const auto step = help.shownStep();
    tap("Hint");
    tap("Hint");
    engine.runFrame(0.05f);
    if (!step || step->eliminations.empty() || erased >= 3) continue;
    // The notes the hint wrote, erased again: the cells show every candidate once more.
    for (const auto& e : step->eliminations) {
      if (cell(e.cell).getNumber() != 0) continue;
      tap("Cell" + std::to_string(e.cell));
      tap("Eraser");
      ASSERT_EQ(board()[e.cell].notes, 0u);
    }
    ++erased;
  }
  EXPECT_EQ(erased, 3);
  EXPECT_TRUE(visible("WinPanel"));
  EXPECT_EQ(livesLost(), 0);
  (void)solution;
}

// Notes that leave out the cell's number are never trusted: the hint points at them first, and
// its second tap writes the number back among them.
TEST_F(PlayHelpTest, NotesThatLeaveOutTheCellsNumberArePointedAtAndMended) {
  const auto solution = *startGame("Medium").solved_data;
  int i = firstEmpty();
  while (std::popcount(candidates(i)) < 2) i = firstEmpty(i + 1);
  const int number = solution[static_cast<size_t>(i)];
  const int other = std::countr_zero(candidates(i) & ~(1u << (number - 1))) + 1;
  note(i, other);
  tap("Hint");
  EXPECT_EQ(text("HintText"), "Row " + std::to_string(i / 9 + 1) + ", column " + std::to_string(i % 9 + 1) +
                                  " can still be " + std::to_string(number));
  EXPECT_EQ(markedCells(), std::set<int>{i});
  tap("Hint");
  EXPECT_EQ(board()[static_cast<size_t>(i)].notes, (1u << (number - 1)) | (1u << (other - 1)));
  EXPECT_EQ(livesLost(), 0);
  tap("Hint");
  EXPECT_NE(text("HintText").find("can still be"), 0u) << "mended, the notes are trusted again";
}

TEST_F(PlayHelpTest, AWrongNumberIsPointedAtFirstAndTheSecondTapErasesIt) {
  const auto solution = *startGame("Easy").solved_data;
  const int i = firstEmpty();
  // Turns the right digit into the next one, with 9 going round to 1: 4 gives 5, and 9 % 9 + 1
  // gives 1. The result lies from 1 to 9 and differs from the solution.
  const int wrong = solution[static_cast<size_t>(i)] % 9 + 1;
  enter(i, wrong);
  ASSERT_TRUE(cell(i).hasError());
  ASSERT_EQ(livesLost(), 1);

  tap("Hint");
  // The player sees rows and columns counted from 1: cell 13 is row 2, column 5.
  EXPECT_EQ(text("HintText"),
            "Row " + std::to_string(i / 9 + 1) + ", column " + std::to_string(i % 9 + 1) + " does not fit");
  EXPECT_EQ(markedCells(), std::set<int>{i});
  tap("Hint");
  EXPECT_EQ(cell(i).getNumber(), 0);
  EXPECT_FALSE(cell(i).hasError());
  EXPECT_EQ(livesLost(), 1) << "a life lost stays lost";
  EXPECT_TRUE(markedCells().empty());
}

TEST_F(PlayHelpTest, AnyOtherMoveClearsTheHintAndTheNextTapShowsItAgain) {
  const auto solution = *startGame("Easy").solved_data;
  const int i = firstEmpty();
  tap("Hint");
  const std::string nudge = text("HintText");
  tap("Hint");
  ASSERT_FALSE(markedCells().empty());
  const std::string shown = text("HintText");
  tap("Cell" + std::to_string(i));
  EXPECT_EQ(text("HintText"), shown) << "selecting a cell is no move";
  const auto before = board();
  // Notes that hold the cell's number and one more: true, and no single of their own.
  const int number = solution[static_cast<size_t>(i)];
  note(i, number);
  EXPECT_TRUE(markedCells().empty());
  EXPECT_EQ(text("HintText"), " ");
  note(i, std::countr_zero(candidates(i) & ~(1u << (number - 1))) + 1);
  EXPECT_EQ(text("HintText"), " ");
  tap("Hint");
  EXPECT_EQ(text("HintText"), nudge) << "the ladder starts again from the nudge";
  tap("Hint");
  EXPECT_EQ(text("HintText"), shown) << "shown again, not applied";
  EXPECT_NE(board(), before);
}

TEST_F(PlayHelpTest, AutoNotesFillsTheCandidatesAndASecondTapTakesThemBack) {
  struct Case {
    const char* level;
    bool withWrongNumber;
    bool withOwnNotes;
  };
  // The four cases pair a wrong number with the player's own notes in each combination, one per
  // level.
  const Case cases[] = {
      {"Easy", false, false}, {"Medium", true, false}, {"Hard", false, true}, {"VeryHard", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const auto solution = *startGame(c.level).solved_data;
    int wrongCell = -1;
    if (c.withWrongNumber) {
      wrongCell = firstEmpty();
      enter(wrongCell, solution[static_cast<size_t>(wrongCell)] % 9 + 1);
    }
    if (c.withOwnNotes) {
      // Runs after the wrong entry, so the first empty cell is a later one and the notes do not
      // land on the wrong number.
      const int i = firstEmpty();
      const unsigned cand = candidates(i);
      note(i, std::countr_zero(cand) + 1);
      // 32 - countl_zero is the position of the highest set bit, so the second empty cell gets its
      // largest candidate: binary 10100 has 27 leading zeros and gives 5.
      note(firstEmpty(i + 1), 32 - std::countl_zero(candidates(firstEmpty(i + 1))));
    }
    const auto before = board();
    tap("AutoNotes");
    for (int i = 0; i < 81; ++i) {
      // The expected notes are worked out from the board as it stands, so a wrong number also
      // blocks its digit for the cells around it. Filled cells show none.
      const unsigned expected = cell(i).getNumber() == 0 ? candidates(i) : 0u;
      EXPECT_EQ(board()[static_cast<size_t>(i)].notes, expected) << "cell " << i;
    }
    if (wrongCell >= 0) {
      EXPECT_EQ(cell(wrongCell).getNumber(), solution[static_cast<size_t>(wrongCell)] % 9 + 1);
    }
    // The comparison covers the player's own notes as well: the first tap replaced them, and this
    // one has to bring them back.
    tap("AutoNotes");
    EXPECT_EQ(board(), before) << "the second tap right after takes it back";
    tap("Menu");
  }
}

TEST_F(PlayHelpTest, UndoTakesBackNotesErasuresAndWrongNumbersNewestFirstButNeverALife) {
  const auto solution = *startGame("Medium").solved_data;
  const int a = firstEmpty(), b = firstEmpty(a + 1);
  std::vector<std::vector<Seen>> seen{board()};
  auto step = [&](auto move) {
    move();
    seen.push_back(board());
  };
  EXPECT_FALSE(undoOn()) << "nothing to take back on a new board";
  step([&] { note(a, std::countr_zero(candidates(a)) + 1); });
  step([&] { tap("AutoNotes"); });
  step([&] { note(b, std::countr_zero(candidates(b)) + 1); });  // takes a note away
  const int wrong = solution[static_cast<size_t>(b)] % 9 + 1;
  step([&] { enter(b, wrong); });  // prunes that number's notes around it
  step([&] { tap("Eraser"); });
  step([&] { enter(b, wrong); });
  ASSERT_EQ(livesLost(), 2);

  for (size_t k = seen.size() - 1; k-- > 0;) {
    EXPECT_TRUE(undoOn()) << "before undo " << seen.size() - 1 - k;
    tap("Undo");
    EXPECT_EQ(board(), seen[k]) << "undo " << seen.size() - 1 - k;
    EXPECT_EQ(livesLost(), 2) << "no life comes back";
  }
  EXPECT_FALSE(cell(b).hasError());
  EXPECT_FALSE(undoOn()) << "all taken back";
  tap("Undo");
  EXPECT_EQ(board(), seen[0]);
}

// A correct entry locks its cell: Undo never reaches behind it, in this cell or any other.
TEST_F(PlayHelpTest, ACorrectEntryIsAWallUndoNeverReachesBehind) {
  const auto solution = *startGame("Easy").solved_data;
  const int a = firstEmpty(), b = firstEmpty(a + 1), c = firstEmpty(b + 1);
  auto answer = [&](int i) { return solution[static_cast<size_t>(i)]; };
  note(a, std::countr_zero(candidates(a) & ~(1u << (answer(b) - 1))) + 1);
  enter(c, answer(c) % 9 + 1);  // a wrong number still standing
  tap("Eraser");
  ASSERT_TRUE(undoOn());

  struct Case {
    const char* what;
    std::function<void()> correct;
  };
  const std::vector<Case> walls = {
      {"the player's entry", [&] { enter(b, answer(b)); }},
      {"a hint's placement",
       [&] {
         tap("Hint");
         tap("Hint");
         tap("Hint");
       }},
  };
  for (const Case& wall : walls) {
    SCOPED_TRACE(wall.what);
    const auto numbersBefore = board();
    wall.correct();
    const auto after = board();
    ASSERT_NE(after, numbersBefore) << "the wall is up";
    EXPECT_FALSE(undoOn()) << "dimmed: nothing after the wall yet";
    tap("Undo");
    EXPECT_EQ(board(), after) << "Undo takes nothing from before the wall";

    // A move after the wall can be taken back, and then the wall stands again.
    const int d = firstEmpty();
    note(d, std::countr_zero(candidates(d)) + 1);
    EXPECT_TRUE(undoOn());
    tap("Undo");
    EXPECT_EQ(board(), after);
    EXPECT_FALSE(undoOn());
  }
}

// The cell's picture follows its number through Undo: a wrong number taken back leaves a plain
// cell, a wrong number brought back by undoing the eraser looks as a wrong entry does.
TEST_F(PlayHelpTest, UndoLeavesEachCellLookingAsItsNumberSays) {
  const auto solution = *startGame("Easy").solved_data;
  const int b = firstEmpty();
  auto look = [&] {
    const auto& c = cell(b);
    return std::make_pair(c.gameObject().get<engine::Image>()->picture(), c.colors().normalColor);
  };
  const auto plain = look();
  enter(b, solution[static_cast<size_t>(b)] % 9 + 1);
  const auto wrong = look();
  ASSERT_NE(wrong.first, plain.first) << "a wrong entry has a picture of its own";
  tap("Eraser");
  EXPECT_EQ(look().first, plain.first);
  tap("Undo");  // the erasure
  EXPECT_EQ(look(), wrong);
  tap("Undo");  // the wrong entry
  EXPECT_EQ(cell(b).getNumber(), 0);
  EXPECT_EQ(look().first, plain.first);
  EXPECT_EQ(look().second, engine::Color::clearWhite());
}

TEST_F(PlayHelpTest, TheKeysCountTheCellsStillToFill) {
  const auto puzzle = startGame("Easy");
  const auto& solution = *puzzle.solved_data;
  auto expectCounts = [&](const char* when) {
    for (int n = 1; n <= 9; ++n) {
      int left = 0;
      // Counts the cells whose solution is n but which do not show n. A wrong number therefore
      // leaves its cell counted under the right digit and does not lower the count of the digit
      // entered.
      for (int i = 0; i < 81; ++i) left += solution[static_cast<size_t>(i)] == n && cell(i).getNumber() != n;
      std::string shown(1, ' ');
      // The label is a space followed by the count, such as " 3", and just the space when none are
      // left.
      if (left) shown += std::to_string(left);
      EXPECT_EQ(text("Key" + std::to_string(n) + "Left"), shown) << when << ", key " << n;
    }
  };
  expectCounts("at the start");
  const int i = firstEmpty();
  enter(i, solution[static_cast<size_t>(i)] % 9 + 1);
  expectCounts("after a wrong entry");
  tap("Eraser");
  expectCounts("after an erasure");
  enter(i, solution[static_cast<size_t>(i)]);
  expectCounts("after a correct entry");
  // Every cell of one number filled: its count goes blank as its key goes grey.
  const int n = solution[static_cast<size_t>(i)];
  // Fills the remaining cells of n through the keys, which also brings the key to the point where
  // it is disabled.
  for (int j = 0; j < 81; ++j) {
    if (solution[static_cast<size_t>(j)] == n && cell(j).getNumber() == 0) enter(j, n);
  }
  EXPECT_EQ(text("Key" + std::to_string(n) + "Left"), " ");
  EXPECT_FALSE(find("Key" + std::to_string(n)).get<NumberButton>()->isEnabled());

  // Left and continued: the counts of the restored board.
  const int k = firstEmpty();
  // A wrong number is left on the board before leaving, so the restored counts have to treat its
  // cell as still to fill.
  enter(k, solution[static_cast<size_t>(k)] % 9 + 1);
  tap("Menu");
  tap("Continue");
  ASSERT_EQ(engine.activeSceneName(), "GameScene");
  expectCounts("after a restore");
}

TEST_F(PlayHelpTest, KeysHAAndUOrCtrlZTapTheHelpers) {
  startGame("Easy");
  const a11y::KeyShortcuts shortcuts;
  for (const auto& [key, target] : std::vector<std::pair<std::string, std::string>>{{"h", "Hint"},
                                                                                    {"H", "Hint"},
                                                                                    {"a", "AutoNotes"},
                                                                                    {"A", "AutoNotes"},
                                                                                    {"u", "Undo"},
                                                                                    {"U", "Undo"},
                                                                                    {"Ctrl+Z", "Undo"}}) {
    const engine::Object* found = shortcuts.targetFor(key, engine);
    ASSERT_NE(found, nullptr) << key;
    EXPECT_EQ(found->name(), target) << key;
  }
  a11y::KeyShortcuts keys;
  const auto before = board();
  keys.press("a", engine);
  EXPECT_NE(board(), before);
  keys.press("Ctrl+Z", engine);
  EXPECT_EQ(board(), before);
  keys.press("h", engine);
  EXPECT_NE(text("HintText"), " ");
}

// A step finder the test controls, standing in for one that is still on its way (as the web game's
// is until its module arrives), one that cannot be had, or one whose reply was damaged on the way.
// The game's own finder takes over again after each test.
struct FinderStandIn {
  static inline help::FinderAnswer answer = help::FinderAnswer::Pending;
  static inline int asked = 0;
  static help::FinderAnswer find(const std::uint8_t* board, std::size_t size, std::vector<std::uint8_t>& reply) {
    ++asked;
    if (answer == help::FinderAnswer::Replied) {
      // Starts from a proper answer to the board, so that the damage below is all that is wrong
      // with it. Changing the last byte relies on that answer not being empty, which holds for a
      // board the finder accepts.
      reply = sudoku::techniques::answerBoard(board, size);
      reply.back() ^= 0xFF;  // the text's last byte...
      reply.push_back(0);    // ...and one byte too many
    }
    return answer;
  }
  // Initialized before the constructor's body runs, so it holds the finder that was in place
  // before setStepFinder replaces it. The destructor puts that one back, and tests use it to let
  // the finder arrive.
  const help::StepFinder linked = help::stepFinder();
  explicit FinderStandIn(help::FinderAnswer a) {
    answer = a;
    asked = 0;
    help::setStepFinder(&find);
  }
  ~FinderStandIn() { help::setStepFinder(linked); }
};

TEST_F(PlayHelpTest, AHintAskedForBeforeTheFinderIsThereFollowsByItselfWhenItArrives) {
  continueBankPuzzle("Medium", 1);
  tap("Hint");  // what the game's own finder shows on this board
  const std::string expected = text("HintText");
  tap("Menu");
  continueBankPuzzle("Medium", 1);
  FinderStandIn waiting(help::FinderAnswer::Pending);
  tap("Hint");
  EXPECT_EQ(text("HintText"), "Looking for a hint…");
  EXPECT_TRUE(visible("HintText"));
  EXPECT_TRUE(markedCells().empty());
  EXPECT_FALSE(PlayHelp::instance->shownStep().has_value());
  tap("Hint");  // a second tap while waiting asks again and applies nothing
  EXPECT_EQ(text("HintText"), "Looking for a hint…");
  const auto before = board();

  help::setStepFinder(waiting.linked);
  PlayHelp::stepFinderArrived(true);
  ASSERT_TRUE(PlayHelp::instance->shownStep().has_value());
  EXPECT_EQ(text("HintText"), expected);
  EXPECT_EQ(board(), before) << "shown, not yet applied";
  tap("Hint");
  EXPECT_FALSE(markedCells().empty());
  tap("Hint");
  EXPECT_NE(board(), before) << "the third tap applies it";
  EXPECT_EQ(livesLost(), 0);

  // Heard again with no hint waiting, the word changes nothing.
  PlayHelp::stepFinderArrived(true);
  EXPECT_EQ(text("HintText"), " ");
}

TEST_F(PlayHelpTest, AMoveWhileWaitingForTheFinderCancelsTheHint) {
  const auto solution = *startGame("Easy").solved_data;
  FinderStandIn waiting(help::FinderAnswer::Pending);
  tap("Hint");
  ASSERT_EQ(text("HintText"), "Looking for a hint…");
  const int i = firstEmpty();
  // A correct entry is a move, so it ends the wait. The arrival announced below then finds no
  // request to answer.
  enter(i, solution[static_cast<size_t>(i)]);
  EXPECT_EQ(text("HintText"), " ");
  help::setStepFinder(waiting.linked);
  PlayHelp::stepFinderArrived(true);
  EXPECT_EQ(text("HintText"), " ") << "no hint the player did not wait for";
  EXPECT_TRUE(markedCells().empty());
}

TEST_F(PlayHelpTest, WithoutAFinderHintSaysSoAndTheOtherHelpersWork) {
  const auto solution = *startGame("Easy").solved_data;
  const std::string unavailable = "Hints are not available right now. Tap Hint to try again.";
  for (const help::FinderAnswer answer : {help::FinderAnswer::Unavailable, help::FinderAnswer::Pending}) {
    FinderStandIn missing(answer);
    tap("Hint");
    // A finder on its way that then cannot be had says so as well.
    if (answer == help::FinderAnswer::Pending) PlayHelp::stepFinderArrived(false);
    EXPECT_EQ(text("HintText"), unavailable);
    EXPECT_TRUE(markedCells().empty());
    EXPECT_FALSE(PlayHelp::instance->shownStep().has_value());
  }
  FinderStandIn missing(help::FinderAnswer::Unavailable);
  // A wrong number is still pointed at: it needs no finder.
  const int i = firstEmpty();
  enter(i, solution[static_cast<size_t>(i)] % 9 + 1);
  tap("Hint");
  EXPECT_EQ(markedCells(), std::set<int>{i});
  tap("Hint");
  EXPECT_EQ(cell(i).getNumber(), 0);
  // AutoNotes, Undo and the numbers left go on as ever.
  const auto before = board();
  tap("AutoNotes");
  // The wrong number has been erased, so the cell is empty again and gets its full candidates.
  EXPECT_EQ(board()[static_cast<size_t>(i)].notes, candidates(i));
  tap("Undo");
  EXPECT_EQ(board(), before);
  enter(i, solution[static_cast<size_t>(i)]);
  const int n = solution[static_cast<size_t>(i)];
  int left = 0;
  for (int j = 0; j < 81; ++j) left += solution[static_cast<size_t>(j)] == n && cell(j).getNumber() != n;
  // Follows the key label's form: a space and the count, or the space by itself when nothing is
  // left to fill.
  EXPECT_EQ(text("Key" + std::to_string(n) + "Left"), left ? " " + std::to_string(left) : " ");
  EXPECT_EQ(missing.asked, 0) << "none of them asked the finder";
}

TEST_F(PlayHelpTest, ADamagedReplyIsNoHint) {
  startGame("Easy");
  FinderStandIn damaged(help::FinderAnswer::Replied);
  const auto before = board();
  tap("Hint");
  EXPECT_EQ(text("HintText"), "Hints are not available right now. Tap Hint to try again.");
  EXPECT_TRUE(markedCells().empty());
  // With no step shown, the second tap has nothing to apply. It meets the same damaged reply, and
  // the board must stay as it was.
  tap("Hint");
  EXPECT_EQ(board(), before);
  bool logged = false;
  // Looks for a part of the message in any of the log's lines, so the rest of the wording and the
  // other lines do not matter.
  for (const auto& line : engine::Log::lines()) logged |= line.text.find("could not be read") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace

// Redo takes back the Undos in a row, newest first, with the lives as they stand; a new change,
// or a correct entry, clears what it could bring back.
TEST_F(PlayHelpTest, RedoTakesBackTheUndosUntilANewChangeAndNeverTouchesALife) {
  const auto solution = *startGame("Medium").solved_data;
  const int a = firstEmpty(), b = firstEmpty(a + 1), c = firstEmpty(b + 1);
  auto redoOn = [&] { return find("Redo").get<engine::Selectable>()->interactable(); };
  EXPECT_FALSE(redoOn()) << "nothing to bring back on a new board";
  std::vector<std::vector<Seen>> seen{board()};
  note(a, std::countr_zero(candidates(a)) + 1);
  seen.push_back(board());
  const int wrong = solution[static_cast<size_t>(b)] % 9 + 1;
  enter(b, wrong);
  seen.push_back(board());
  tap("AutoNotes");
  seen.push_back(board());
  ASSERT_EQ(livesLost(), 1);

  for (int k = 0; k < 3; ++k) tap("Undo");
  EXPECT_EQ(board(), seen[0]);
  for (size_t k = 1; k < seen.size(); ++k) {
    EXPECT_TRUE(redoOn()) << "before redo " << k;
    tap("Redo");
    EXPECT_EQ(board(), seen[k]) << "redo " << k;
    EXPECT_EQ(livesLost(), 1) << "the wrong number brought back costs no life";
  }
  EXPECT_FALSE(redoOn()) << "all brought back";
  tap("Redo");
  EXPECT_EQ(board(), seen.back());
  // Undo and Redo again, through the history Redo kept.
  tap("Undo");
  EXPECT_EQ(board(), seen[2]);
  tap("Redo");
  EXPECT_EQ(board(), seen[3]);

  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const std::vector<Case> changes = {
      {"a note", [&] { note(c, std::countr_zero(candidates(c)) + 1); }},
      {"the eraser", [&] { tap("Eraser"); }},
      {"a correct entry", [&] { enter(c, solution[static_cast<size_t>(c)]); }},
  };
  for (const Case& change : changes) {
    SCOPED_TRACE(change.what);
    tap("Undo");
    ASSERT_TRUE(redoOn());
    change.change();
    const auto after = board();
    EXPECT_FALSE(redoOn());
    tap("Redo");
    EXPECT_EQ(board(), after) << "nothing comes back over a new change";
  }
}

// How to play leads to the technique cards, which page round from the first to the last and back,
// and close back into How to play; on the game screen a card stops the clock while it is open.
TEST_F(PlayHelpTest, TheTechniqueCardsAreReachedFromHowToPlayAndStopTheClockInAGame) {
  engine.loadScene("MainMenu");
  tap("HowTo");
  tap("HowToTechniques");
  ASSERT_TRUE(visible("HintCard"));
  EXPECT_FALSE(visible("HowToPanel"));
  std::vector<std::string> titles;
  for (int k = 0; k < help::kTechniqueCardCount; ++k) {
    titles.push_back(text("HintCardTitle"));
    tap("HintCardNext");
  }
  EXPECT_EQ(text("HintCardTitle"), titles.front()) << "round to the first again";
  EXPECT_EQ(std::set<std::string>(titles.begin(), titles.end()).size(), titles.size()) << "each card once";
  tap("HintCardBack");
  EXPECT_EQ(text("HintCardTitle"), titles.back());
  tap("HintCardClose");
  EXPECT_FALSE(visible("HintCard"));
  EXPECT_TRUE(visible("HowToPanel"));

  startGame("Easy");
  tap("Hint");
  EXPECT_FALSE(visible("HintLearn")) << "the nudge has no technique to teach yet";
  tap("Hint");
  tap("HintLearn");
  ASSERT_TRUE(visible("HintCard"));
  const std::string clock = text("Clock");
  for (int k = 0; k < 30; ++k) engine.runFrame(0.1f);
  EXPECT_EQ(text("Clock"), clock) << "the clock waits while the card is open";
  tap("HintCardClose");
  for (int k = 0; k < 30; ++k) engine.runFrame(0.1f);
  EXPECT_NE(text("Clock"), clock);
}
