// The saved game through the real scenes, by taps: a game left to the menu and continued, a won
// game whose exit deletes it, damaged or vanished files, the background checkpoint, and the same
// round trip driven through the runner in two separate processes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/GridSquare.h"
#include "controls/NumberButton.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SyncWatch.h"
#include "engine/Text.h"
#include "engine/text/NumberText.h"
#include "game/events/BusProbe.h"
#include "game/events/GameEvents.h"
#include "game/settings/GameSettings.h"
#include "headless/CliRunner.h"
#include "puzzles/SudokuData.h"
#include "puzzles/SudokuEasyData.h"
#include "puzzles/SudokuHardData.h"
#include "puzzles/SudokuMediumData.h"
#include "rules/Clock.h"
#include "rules/Lives.h"
#include "save/Config.h"
#include "save/SaveKit.h"
#include "scenes/GameScenes.h"
#include "scenes/SceneFixture.h"

using engine::Object;

namespace {

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void put(const std::filesystem::path& p, const std::string& content) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << content;
}
std::string row(const std::vector<int>& values) {
  std::string s;
  for (int v : values) (s += std::to_string(v)) += ',';
  return s;
}
// `text` with the line of `key` replaced by `line` (without its line end).
std::string withLine(std::string text, const std::string& key, const std::string& line) {
  const size_t at = text.find(key + ":");
  text.replace(at, text.find('\n', at) - at, line);
  return text;
}

// The numbers that may still be noted in cell `i` of `board`: none of its row, column or box holds them.
std::vector<int> candidates(const std::vector<int>& board, int i) {
  std::set<int> taken;
  for (int j = 0; j < 81; ++j) {
    bool same_row = j / 9 == i / 9, same_column = j % 9 == i % 9;
    bool same_box = (j / 27 == i / 27) && (j % 9 / 3 == i % 9 / 3);
    if (same_row || same_column || same_box) taken.insert(board[j]);
  }
  std::vector<int> free;
  for (int n = 1; n <= 9; ++n) {
    if (!taken.contains(n)) free.push_back(n);
  }
  return free;
}

class SavedGameFlow : public SceneFixture {
 protected:
  SavedGameFlow() : SceneFixture(5) {}

  GridSquare& cell(int i) { return *find("Cell" + std::to_string(i)).get<GridSquare>(); }
  NumberButton& key(int n) { return *find("Key" + std::to_string(n)).get<NumberButton>(); }
  bool visible(const std::string& name) { return find(name).activeInHierarchy(); }
  void enter(int i, int number) {
    tap("Cell" + std::to_string(i));
    tap("Key" + std::to_string(number));
  }
  std::vector<int> boardNumbers() {
    std::vector<int> numbers;
    for (int i = 0; i < 81; ++i) numbers.push_back(cell(i).getNumber());
    return numbers;
  }
  bool continueOn() { return find("Continue").get<engine::Button>()->interactable(); }

  std::string file() const { return (dir_ / "%5Cboard_data.ini").string(); }

  std::vector<std::string> logged(const std::string& part) {
    std::vector<std::string> found;
    for (const auto& line : engine::Log::lines()) {
      if (line.text.find(part) != std::string::npos) found.push_back(line.text);
    }
    return found;
  }
  int errorLines() {
    return static_cast<int>(std::count_if(engine::Log::lines().begin(), engine::Log::lines().end(),
                                          [](const engine::LogLine& l) { return l.level == engine::LogLevel::Error; }));
  }

  // What a saved game brings back, as the player sees it.
  struct Played {
    std::vector<int> numbers;  // the board when left
    std::vector<int> solution;
    int wrong_cell = -1;
    int note_cell = -1;
    std::vector<int> notes;  // in the note cell
    int finished = 0;        // a number whose every cell is filled
    std::string time;        // the clock's text for the file
  };

  // On the board of `puzzle`: every cell of one number filled (its key goes off), one more
  // correct entry, one wrong entry, two notes; then 7.25 s of play.
  Played playSome(const SudokuData::SudokuBoardData& puzzle) {
    Played p;
    p.solution = *puzzle.solved_data;
    std::vector<int> board = *puzzle.unsolved_data;
    // The number with the fewest empty cells gets finished.
    int fewest = 99;
    for (int n = 1; n <= 9; ++n) {
      int empty = 0;
      for (int i = 0; i < 81; ++i) empty += board[i] == 0 && p.solution[i] == n;
      if (empty > 0 && empty < fewest) fewest = empty, p.finished = n;
    }
    for (int i = 0; i < 81; ++i) {
      if (board[i] == 0 && p.solution[i] == p.finished) enter(i, p.finished), board[i] = p.finished;
    }
    EXPECT_FALSE(key(p.finished).isEnabled()) << "a finished number's key goes off in play";
    std::vector<int> empties;
    for (int i = 0; i < 81; ++i) {
      if (board[i] == 0) empties.push_back(i);
    }
    // A correct entry that finishes no other number.
    auto left_of = [&](int n) {
      return std::count_if(empties.begin(), empties.end(), [&](int i) { return p.solution[i] == n; });
    };
    const auto right = std::find_if(empties.begin(), empties.end(), [&](int i) { return left_of(p.solution[i]) >= 2; });
    EXPECT_NE(right, empties.end());
    board[*right] = p.solution[*right];
    enter(*right, board[*right]);
    empties.erase(right);
    p.wrong_cell = empties[0];
    const int wrong =
        p.solution[p.wrong_cell] % 9 + 1 == p.finished ? (p.finished % 9) + 1 : p.solution[p.wrong_cell] % 9 + 1;
    enter(p.wrong_cell, wrong);
    board[p.wrong_cell] = wrong;

    // Two notes that nothing on the board refuses.
    const auto noted =
        std::find_if(empties.begin() + 1, empties.end(), [&](int i) { return candidates(board, i).size() >= 2; });
    EXPECT_NE(noted, empties.end());
    p.note_cell = *noted;
    const std::vector<int> free = candidates(board, p.note_cell);
    p.notes = {free[0], free[1]};
    tap("Notes");
    tap("Cell" + std::to_string(p.note_cell));
    for (int n : p.notes) tap("Key" + std::to_string(n));
    tap("Notes");
    engine.runFrame(7.25f);
    p.numbers = board;
    p.time = Clock::getCurrentTime();
    EXPECT_EQ(boardNumbers(), p.numbers);
    return p;
  }

  // The file the game writes for what was played.
  static std::string fileFor(const Played& p, const std::string& level, int index, int errors) {
    return "#time:" + p.time + "\n#level:" + level + "\n#errors:" + std::to_string(errors) +
           "\n#board_index:" + std::to_string(index) + "\n#unsolved:" + row(p.numbers) +
           "\n#solved:" + row(p.solution) + "\n#square_note:" + std::to_string(p.note_cell) + ":" + row(p.notes) + "\n";
  }

  // The restored board is the one that was played.
  void expectRestored(const Played& p) {
    EXPECT_EQ(boardNumbers(), p.numbers);
    for (int i = 0; i < 81; ++i) {
      const GridSquare& c = cell(i);
      ASSERT_EQ(c.getCorrectNumber(), p.solution[i]) << i;
      if (i == p.wrong_cell) continue;
      // Every number that stands right, the player's entries too, is locked.
      ASSERT_EQ(c.getHasDefaultValue(), p.numbers[i] != 0) << i;
      ASSERT_FALSE(c.hasError()) << i;
    }
    EXPECT_TRUE(cell(p.wrong_cell).hasError());
    EXPECT_FALSE(cell(p.wrong_cell).getHasDefaultValue());
    EXPECT_EQ(cell(p.wrong_cell).colors().normalColor, cell(p.wrong_cell).error_color);
    std::vector<std::string> slots(9, " ");
    for (int n : p.notes) slots[n - 1] = std::to_string(n);
    EXPECT_EQ(cell(p.note_cell).getSquareNotes(), slots);
    for (int n = 1; n <= 9; ++n) {
      EXPECT_EQ(key(n).isEnabled(), n != p.finished) << "key " << n;
      EXPECT_EQ(key(n).colors().normalColor == engine::Color::grey(), n == p.finished) << "key " << n;
    }
    EXPECT_EQ(logged("disabled ").size(), 1u);
    EXPECT_EQ(logged("disabled " + std::to_string(p.finished)).size(), 1u);
    EXPECT_TRUE(visible("Life0"));
    EXPECT_FALSE(visible("Life1"));
    EXPECT_EQ(Lives::instance->lives_, 2);
    float seconds = 0;
    ASSERT_TRUE(engine::parseFloat(p.time, seconds, engine::currentNumberFormat()));
    EXPECT_EQ(Clock::instance->delta_time, seconds);
  }
};

}  // namespace

TEST_F(SavedGameFlow, AGameLeftToTheMenuComesBackAsItWasLeft) {
  const auto puzzle = startGame("Easy");
  const int index = selectedIndex();
  const Played p = playSome(puzzle);

  tap("Menu");
  ASSERT_EQ(engine.activeSceneName(), "MainMenu");
  EXPECT_EQ(slurp(file()), fileFor(p, "Easy", index, 1));
  EXPECT_TRUE(continueOn());
  float seconds = 0;
  engine::parseFloat(p.time, seconds, engine::currentNumberFormat());
  EXPECT_EQ(text("ContinueTime"), Clock::timeText(seconds + engine.deltaTime()));
  EXPECT_EQ(text("ContinueLevel"), "Easy");

  // A note the game never writes: its number stands in the cell's row now. It is dropped on the
  // way back, and the cell in the way flashes.
  int in_row = p.note_cell / 9 * 9;
  while (p.numbers[in_row] == 0 || in_row == p.wrong_cell || p.numbers[in_row] == p.numbers[p.wrong_cell]) ++in_row;
  put(file(),
      slurp(file()) + "#square_note:" + std::to_string(p.note_cell) + ":" + std::to_string(p.numbers[in_row]) + ",\n");

  engine::Log::clear();
  tap("Continue");
  ASSERT_EQ(engine.activeSceneName(), "GameScene");
  EXPECT_EQ(logged("Selected " + std::to_string(index) + " Sudoku data").size(), 1u);
  EXPECT_EQ(text("Difficulty"), "Easy");
  expectRestored(p);
  EXPECT_EQ(cell(in_row).colors().normalColor, engine::Color::yellow());
  EXPECT_EQ(errorLines(), 0);

  engine.runFrame(0.5f);
  EXPECT_EQ(text("Clock"), Clock::timeText(seconds + 0.5f));
  // The next two wrong entries end the game: the count came back with the board. (Another wrong
  // number: the one the cell shows already is no new mistake.)
  int other_wrong = p.numbers[p.wrong_cell] % 9 + 1;
  if (other_wrong == cell(p.wrong_cell).getCorrectNumber()) other_wrong = other_wrong % 9 + 1;
  enter(p.wrong_cell, other_wrong);
  EXPECT_FALSE(visible("GameOverPanel"));
  EXPECT_EQ(Lives::instance->lives_, 1);

  // Left again, the continued game is saved under the same board index and solution.
  tap("Menu");
  EXPECT_NE(slurp(file()).find("\n#board_index:" + std::to_string(index) + "\n"), std::string::npos);
  EXPECT_EQ(Config::validateDataFile(), std::nullopt);
  EXPECT_FALSE(GameSettings::Instance->getContinuePreviousGame());
}

TEST_F(SavedGameFlow, AWinLeftThroughItsExitDeletesTheSavedGame) {
  const auto puzzle = startGame("Easy");
  engine.applicationPaused(true);  // a checkpoint, so there is a file to delete
  engine.applicationPaused(false);
  ASSERT_TRUE(std::filesystem::exists(file()));
  for (int i = 0; i < 81; ++i) {
    if ((*puzzle.unsolved_data)[i] == 0) enter(i, (*puzzle.solved_data)[i]);
  }
  ASSERT_TRUE(visible("WinPanel"));

  tap("WinExit");
  ASSERT_EQ(engine.activeSceneName(), "MainMenu");
  EXPECT_FALSE(std::filesystem::exists(file()));
  EXPECT_FALSE(continueOn());
  EXPECT_EQ(text("ContinueTime"), " ");
  EXPECT_EQ(text("ContinueLevel"), " ");
  EXPECT_FALSE(GameSettings::Instance->getExitAfterWon());
}

TEST_F(SavedGameFlow, AGameSentToTheBackgroundCanBeContinuedAfterTheAppIsKilled) {
  const auto puzzle = startGame("Medium");
  const int index = selectedIndex();
  const Played p = playSome(puzzle);
  const size_t handlers = bus_probe::subscribers(GameEvents::OnSquareSelected);

  engine.applicationPaused(true);
  const std::string checkpoint = slurp(file());
  EXPECT_EQ(checkpoint, fileFor(p, "Medium", index, 1));
  EXPECT_EQ(bus_probe::subscribers(GameEvents::OnSquareSelected), handlers) << "the board stays on the bus";
  EXPECT_EQ(bus_probe::subscribers(GameEvents::OnIsNumberFinished), 1u);

  // Back from the background, play goes on as before.
  engine.applicationPaused(false);
  engine.runFrame(1.0f);
  EXPECT_EQ(text("Clock"), "00:00:08");
  tap("Cell" + std::to_string(p.wrong_cell));
  tap("Key" + std::to_string(p.solution[p.wrong_cell]));
  EXPECT_EQ(cell(p.wrong_cell).getNumber(), p.solution[p.wrong_cell]);

  // The phone kills the app before the screen is ever left: only the checkpoint is on the disk.
  tap("Menu");
  put(file(), checkpoint);
  engine.loadScene("MainMenu");
  engine::Log::clear();
  tap("Continue");
  ASSERT_EQ(engine.activeSceneName(), "GameScene");
  EXPECT_EQ(text("Difficulty"), "Medium");
  expectRestored(p);

  // A checkpoint of a continued game keeps it continued, and none is made after the win's exit.
  engine.applicationPaused(true);
  EXPECT_TRUE(GameSettings::Instance->getContinuePreviousGame());
  EXPECT_EQ(slurp(file()), checkpoint);
  GameSettings::Instance->setExitAfterWon(true);
  std::filesystem::remove(file());
  engine.applicationPaused(true);
  EXPECT_FALSE(std::filesystem::exists(file()));
}

// The file without its time line: what a checkpoint and a leave a few frames apart share.
std::string withoutTime(std::string text) { return text.erase(0, text.find('\n') + 1); }

TEST_F(SavedGameFlow, EveryMoveReachesTheFileWithinASecondOfPlayAndNothingElseWrites) {
  int writes = 0;
  engine.setStorageListener([&] { ++writes; });
  const auto puzzle = startGame("Easy");
  const std::vector<int>& solution = *puzzle.solved_data;
  std::vector<int> empties;
  for (int i = 0; i < 81; ++i) {
    if ((*puzzle.unsolved_data)[i] == 0) empties.push_back(i);
  }
  // Runs frames of a tenth of a second until the file changes; the seconds of play it took.
  auto secondsUntilWritten = [&] {
    const int before = writes;
    for (int frame = 1; frame <= 30; ++frame) {
      engine.runFrame(0.1f);
      if (writes != before) return frame * 0.1f;
    }
    return 99.0f;
  };
  EXPECT_LE(secondsUntilWritten(), 1.0f) << "a new game replaces the old file at once";
  EXPECT_EQ(saved_game::parse(slurp(file())).unsolved, *puzzle.unsolved_data);

  struct Move {
    const char* what;
    std::function<void()> make;
  } moves[] = {
      {"a right number", [&] { enter(empties[0], solution[empties[0]]); }},
      {"a wrong number", [&] { enter(empties[1], solution[empties[1]] % 9 + 1); }},
      {"an erase", [&] { tap("Cell" + std::to_string(empties[1])), tap("Eraser"); }},
      {"a note",
       [&] {
         tap("Notes"), tap("Cell" + std::to_string(empties[2])),
             tap("Key" + std::to_string(candidates(boardNumbers(), empties[2]).at(0))), tap("Notes");
       }},
      // The cell is selected and the frames after it run first (the selection is not in the
      // file): then nothing but the note changes.
      {"a note alone",
       [&] {
         tap("Cell" + std::to_string(empties[3]));
         for (int frame = 0; frame < 15; ++frame) engine.runFrame(0.1f);
         tap("Notes"), tap("Key" + std::to_string(candidates(boardNumbers(), empties[3]).at(0))), tap("Notes");
       }},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    // A second with no move writes nothing.
    const int idle = writes;
    engine.runFrame(0.5f);
    engine.runFrame(0.5f);
    EXPECT_EQ(writes, idle);
    m.make();
    EXPECT_LE(secondsUntilWritten(), 1.0f);
    const std::string checkpoint = slurp(file());
    const saved_game::Contents c = saved_game::parse(checkpoint);
    EXPECT_EQ(c.unsolved, boardNumbers());
    EXPECT_EQ(c.errors, Lives::instance->error_number_);
    // The same file that leaving the screen now writes, but for the play time.
    tap("Menu");
    EXPECT_EQ(withoutTime(slurp(file())), withoutTime(checkpoint));
    tap("Continue");
  }
  engine.setStorageListener(nullptr);  // `writes` ends here; leaving the screen at tear-down writes too
}

// Every move is in the file at the end of the frame it asks for at once, and only a move writes:
// the frames between moves (the clock ticking, cells flashing, a selection, the notes mode, a
// note the board refuses) touch no file at all. The store itself counts, so a write that skips
// the game's own bookkeeping is counted too.
TEST_F(SavedGameFlow, EachMoveIsWrittenByTheEndOfItsFrameAndNoOtherFrameWrites) {
  auto store = std::make_shared<savekit::WatchedStore>();
  host.setFileStore(store);
  const std::string name = "%5Cboard_data.ini";
  const auto puzzle = startGame("Easy");
  const std::vector<int>& solution = *puzzle.solved_data;
  std::vector<int> empties;
  for (int i = 0; i < 81; ++i) {
    if ((*puzzle.unsolved_data)[i] == 0) empties.push_back(i);
  }
  // A number that stands in the row of the first empty cell: noting it there is refused.
  int taken = 0;
  for (int k = empties[0] / 9 * 9; taken == 0; ++k) taken = (*puzzle.unsolved_data)[k];

  struct Action {
    const char* what;
    std::function<void()> make;
    bool is_move;
  } actions[] = {
      {"the new game", [] {}, true},
      {"a cell selected", [&] { tap("Cell" + std::to_string(empties[0])); }, false},
      {"the notes mode on and off", [&] { tap("Notes"), tap("Notes"); }, false},
      {"a note the board refuses (its cells flash)",
       [&] {
         tap("Notes"), tap("Cell" + std::to_string(empties[0])), tap("Key" + std::to_string(taken)), tap("Notes");
       },
       false},
      {"a right number", [&] { enter(empties[0], solution[empties[0]]); }, true},
      {"a wrong number", [&] { enter(empties[1], solution[empties[1]] % 9 + 1); }, true},
      {"an erase", [&] { tap("Cell" + std::to_string(empties[1])), tap("Eraser"); }, true},
      {"a note",
       [&] {
         tap("Notes"), tap("Cell" + std::to_string(empties[2])),
             tap("Key" + std::to_string(candidates(boardNumbers(), empties[2]).at(0))), tap("Notes");
       },
       true},
      {"the game paused and resumed", [&] { tap("Pause"), tap("Resume"); }, false},
  };
  for (const Action& a : actions) {
    SCOPED_TRACE(a.what);
    const int before = store->allWrites(), saved_before = store->writes[name];
    a.make();
    if (a.is_move) {
      EXPECT_EQ(engine.secondsToNextFrame(), 0.0) << "a move asks for the frame that writes it";
    }
    engine.runFrame(0.016f);
    EXPECT_EQ(store->allWrites() - before, a.is_move ? 1 : 0);
    EXPECT_EQ(store->writes[name] - saved_before, a.is_move ? 1 : 0) << "only the saved game is written";
    const saved_game::Contents c = saved_game::parse(slurp(file()));
    EXPECT_EQ(c.unsolved, boardNumbers());
    EXPECT_EQ(c.errors, Lives::instance->error_number_);
    // Three seconds of frames, the flashes of the last action running out among them: none writes.
    const int settled = store->allWrites();
    for (int frame = 0; frame < 30; ++frame) engine.runFrame(0.1f);
    EXPECT_EQ(store->allWrites(), settled);
  }
  host.setFileStore(nullptr);
}

// A file whose board index was damaged (one bit: 0 became 1) names another puzzle of the level
// than the one its numbers and solution hold. It is played as the file says, and written back
// with the solution the board plays, so leaving and continuing never turns right entries into
// mistakes: the game can still be won without one.
TEST_F(SavedGameFlow, AFileWithAFlippedBoardIndexStaysWinnableAcrossLeaveAndContinue) {
  const std::string flipped = withLine(savekit::kExampleFile, "#board_index", "#board_index:1");
  ASSERT_NE(*SudokuEasyData::getData().at(1).solved_data, savekit::digits(savekit::kExampleSolution));
  put(file(), flipped);
  const std::vector<int> solution = savekit::digits(savekit::kExampleSolution);
  std::vector<int> to_fill;
  for (int i = 0; i < 81; ++i) {
    if (savekit::digits(savekit::kExampleCurrent)[i] != solution[i]) to_fill.push_back(i);
  }

  engine.loadScene("MainMenu");
  ASSERT_TRUE(continueOn());
  tap("Continue");
  ASSERT_TRUE(GameSettings::Instance->getContinuePreviousGame());
  enter(to_fill[0], solution[to_fill[0]]);
  EXPECT_EQ(Lives::instance->error_number_, 1) << "a right entry for the board shown is no mistake";
  tap("Menu");
  const saved_game::Contents left = saved_game::parse(slurp(file()));
  EXPECT_EQ(left.solved, solution) << "the solution played, not the bank's for index 1";
  EXPECT_EQ(left.board_index, 1);

  tap("Continue");
  ASSERT_TRUE(GameSettings::Instance->getContinuePreviousGame());
  for (size_t k = 1; k < to_fill.size(); ++k) enter(to_fill[k], solution[to_fill[k]]);
  EXPECT_TRUE(visible("WinPanel"));
  EXPECT_EQ(Lives::instance->error_number_, 1) << "no right entry counted as a mistake";
  EXPECT_FALSE(std::filesystem::exists(file())) << "won: the game is finished";
}

// Every write of a game reaches the disk before play goes on: the checkpoints, the leave, the
// statistics and the removal at the win are each flushed, and so is the directory after each.
TEST_F(SavedGameFlow, EverySaveOfAGameIsOnTheDiskWhenItIsMade) {
  const std::string dir = std::filesystem::canonical(dir_).string();
  const std::string saved = dir + "/%5Cboard_data.ini";
  sync_watch::start();
  const auto puzzle = startGame("Easy");
  engine.runFrame(0.016f);
  std::vector<int> empties;
  for (int i = 0; i < 81; ++i) {
    if ((*puzzle.unsolved_data)[i] == 0) empties.push_back(i);
  }
  enter(empties[0], (*puzzle.solved_data)[empties[0]]);
  engine.runFrame(0.016f);
  engine.applicationPaused(true);
  engine.applicationPaused(false);
  tap("Menu");
  tap("Continue");
  for (size_t k = 1; k < empties.size(); ++k) enter(empties[k], (*puzzle.solved_data)[empties[k]]);
  ASSERT_TRUE(visible("WinPanel"));
  const std::vector<sync_watch::Call> calls = sync_watch::stop();

  EXPECT_EQ(sync_watch::unflushed(calls, dir), "");
  int saves = 0, removals = 0;
  for (const auto& c : calls) {
    saves += c.what == "rename" && c.to == saved;
    removals += c.what == "unlink" && c.path == saved;
  }
  EXPECT_GE(saves, 3) << "the new game, the move and the leave";
  EXPECT_EQ(removals, 1) << "the win";
}

TEST_F(SavedGameFlow, TheMoveThatEndsTheGameAsksForTheFrameThatWritesIt) {
  // A front end that runs frames only when asked: game over stops the clock, so only the
  // unwritten move can ask for one.
  const auto puzzle = startGame("Easy");
  engine.runFrame(0.5f);
  int wrong = 0;
  for (int i = 0; i < 81 && wrong < 3; ++i) {
    if ((*puzzle.unsolved_data)[i] != 0) continue;
    enter(i, (*puzzle.solved_data)[i] % 9 + 1);
    ++wrong;
  }
  ASSERT_TRUE(GameSettings::Instance->getPaused()) << "three mistakes end the game";
  // Frames exactly when asked, until nothing more is asked for.
  double waited = 0;
  for (int frame = 0; frame < 20 && engine.secondsToNextFrame() != engine::kNever; ++frame) {
    const double due = engine.secondsToNextFrame();
    waited += due;
    engine.runFrame(static_cast<float>(due) + 0.001f);
  }
  EXPECT_EQ(saved_game::parse(slurp(file())).errors, 3);
  EXPECT_LE(waited, 0.3) << "written within the gap between checkpoints";
  EXPECT_EQ(engine.secondsToNextFrame(), engine::kNever) << "written, and the clock stands: nothing moves";
}

TEST_F(SavedGameFlow, AWonAndExitedGameNeverComesBackWhateverIsWrittenBeforeOrAfter) {
  const auto puzzle = startGame("Medium");
  for (int i = 0; i < 81; ++i) {
    if ((*puzzle.unsolved_data)[i] != 0) continue;
    enter(i, (*puzzle.solved_data)[i]);
    if (visible("WinPanel")) break;
    engine.runFrame(0.3f);  // a checkpoint after every move
    ASSERT_TRUE(std::filesystem::exists(file()));
  }
  ASSERT_TRUE(visible("WinPanel"));
  EXPECT_FALSE(std::filesystem::exists(file())) << "the winning entry itself deletes the saved game";
  engine.runFrame(0.3f);
  EXPECT_FALSE(std::filesystem::exists(file())) << "and no checkpoint follows";
  engine.applicationPaused(true);
  engine.applicationPaused(false);
  tap("WinExit");
  for (int frame = 0; frame < 20; ++frame) engine.runFrame(0.3f);
  engine.applicationPaused(true);
  EXPECT_FALSE(std::filesystem::exists(file()));
  EXPECT_FALSE(continueOn());
}

// What the menu offers is exactly what the continue gives: a sound file is offered and played as
// it reads; a file that would harm the game (a won game among them) is never offered, but kept
// aside with a line that says where.
TEST_F(SavedGameFlow, AFileIsPlayedAsItReadsUnlessItWouldHarmTheGameWhenItIsNeverOfferedAndKeptAside) {
  const std::string& good = savekit::kExampleFile;  // "Easy" puzzle 0
  const std::string rest_current = savekit::commaRow(savekit::kExampleCurrent.substr(1));
  // The example's solution with every 1 and 2 swapped: a sound grid, just not the table's.
  std::string other_solution = savekit::kExampleSolution;
  for (char& d : other_solution) d = d == '1' ? '2' : d == '2' ? '1' : d;
  std::string other_current = savekit::kExampleCurrent;
  for (char& d : other_current) d = d == '1' ? '2' : d == '2' ? '1' : d;
  struct Case {
    const char* what;
    std::string content;
    const char* reason;  // empty: the game is continued as the file reads
  } cases[] = {
      {"no errors line", withLine(good, "#errors", "#comment"), ""},
      {"errors written as 1.0", withLine(good, "#errors", "#errors:1.0"), ""},
      {"80 numbers on the current line",
       withLine(good, "#unsolved", "#unsolved:" + savekit::commaRow(savekit::kExampleCurrent.substr(0, 80))), ""},
      {"a note 10", good + "#square_note:7:10,3,\n", ""},
      {"a solution other than the table's",
       withLine(withLine(good, "#solved", "#solved:" + savekit::commaRow(other_solution)), "#unsolved",
                "#unsolved:" + savekit::commaRow(other_current)),
       ""},
      {"a time with a decimal comma", withLine(good, "#time", "#time:754,2813"), ""},
      {"an ignored line that is not UTF-8", good + "#comment:\xFF\xFE\n", ""},
      {"an ignored line with a NUL", std::string("#x:\0\n", 5) + good, ""},
      {"a board index past the level", withLine(good, "#board_index", "#board_index:50"), "board index 50"},
      {"an all-zero solution", withLine(good, "#solved", "#solved:" + savekit::commaRow(std::string(81, '0'))),
       "no entry can match"},
      {"notes of a square past 80", good + "#square_note:81:5,\n", "square 81, which is no cell"},
      {"a huge number", withLine(good, "#unsolved", "#unsolved:99999," + rest_current), "square 0 holds 99999"},
      {"binary in a line the game reads", withLine(good, "#level", std::string("#level:\0\x01\x02\xFF", 11)),
       "not UTF-8 text"},
      {"a won game", withLine(good, "#unsolved", "#unsolved:" + savekit::commaRow(savekit::kExampleSolution)),
       "board is complete"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& old : std::filesystem::directory_iterator(dir_)) std::filesystem::remove(old.path());
    put(file(), c.content);
    const saved_game::Contents read = saved_game::parse(c.content);
    engine::Log::clear();
    engine.loadScene("MainMenu");
    EXPECT_EQ(errorLines(), 0);
    if (std::string(c.reason).empty()) {
      // Opening the menu only shows it: nothing is moved, nothing logged.
      EXPECT_TRUE(logged("Saved game").empty());
      ASSERT_TRUE(continueOn());
      tap("Continue");
      ASSERT_EQ(engine.activeSceneName(), "GameScene");
      EXPECT_EQ(errorLines(), 0);
      EXPECT_TRUE(logged("Saved game not continued").empty());
      EXPECT_TRUE(GameSettings::Instance->getContinuePreviousGame());
      EXPECT_EQ(boardNumbers(), read.unsolved);
      for (int i = 0; i < 81; ++i) ASSERT_EQ(cell(i).getCorrectNumber(), read.solved[static_cast<size_t>(i)]) << i;
      EXPECT_EQ(Lives::instance->error_number_, read.errors);
      EXPECT_EQ(Clock::instance->delta_time, read.time);
      EXPECT_EQ(text("Difficulty"), "Easy");
      EXPECT_EQ(slurp(file()), c.content) << "restoring leaves the file as it was";
      tap("Menu");
      EXPECT_EQ(Config::validateDataFile(), std::nullopt) << "left again, it is a sound game";
      continue;
    }
    // Never offered: the file is kept aside with a line that says why and where.
    EXPECT_FALSE(continueOn());
    EXPECT_EQ(text("ContinueTime"), " ");
    const auto kept = logged("it is kept as");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(kept[0].find(c.reason), std::string::npos) << kept[0];
    const std::string aside = kept[0].substr(kept[0].find("kept as \"") + 9);
    EXPECT_EQ(slurp(aside.substr(0, aside.size() - 1)), c.content);
    EXPECT_FALSE(std::filesystem::exists(file()));

    // Should the file appear after the menu has looked (another copy of the game, say), the
    // continue refuses it just the same: a new game of the file's level, and the file kept.
    put(file(), c.content);
    engine::Log::clear();
    GameSettings::Instance->setGameMode("Easy");
    GameSettings::Instance->setContinuePreviousGame(true);
    engine.loadScene("GameScene");
    ASSERT_EQ(engine.activeSceneName(), "GameScene");
    EXPECT_EQ(errorLines(), 0);
    const auto why = logged("Saved game not continued");
    ASSERT_EQ(why.size(), 1u);
    EXPECT_NE(why[0].find(c.reason), std::string::npos) << why[0];
    EXPECT_NE(why[0].find("a new Easy game"), std::string::npos) << why[0];
    EXPECT_EQ(logged("it is kept as").size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_FALSE(GameSettings::Instance->getContinuePreviousGame());
    const auto& dealt = SudokuData::Instance->sudoku_game.at("Easy").at(static_cast<size_t>(selectedIndex()));
    EXPECT_EQ(boardNumbers(), *dealt.unsolved_data);
    EXPECT_EQ(Lives::instance->lives_, 3);
    EXPECT_EQ(Clock::instance->delta_time, 0.0f);
    tap("Menu");
    EXPECT_EQ(Config::validateDataFile(), std::nullopt);
  }
}

// A won game that cannot even be moved aside (the store refuses every move) is still not offered.
TEST_F(SavedGameFlow, AWonGameThatCannotBeMovedAsideIsStillNeverOffered) {
  auto store = std::make_shared<savekit::WatchedStore>();
  store->renames_fail = true;
  host.setFileStore(store);
  const std::string won =
      withLine(savekit::kExampleFile, "#unsolved", "#unsolved:" + savekit::commaRow(savekit::kExampleSolution));
  put(file(), won);
  engine::Log::clear();
  engine.loadScene("MainMenu");
  EXPECT_FALSE(continueOn());
  EXPECT_EQ(text("ContinueTime"), " ");
  EXPECT_EQ(logged("could not be moved aside").size(), 1u);
  EXPECT_EQ(slurp(file()), won) << "left where it is";
  host.setFileStore(nullptr);
}

TEST_F(SavedGameFlow, AFileThatVanishesBeforeTheContinueStartsANewGameOfTheLevelShown) {
  const auto hard =
      SudokuData::Instance ? SudokuData::Instance->sudoku_game.at("Hard").at(3) : SudokuHardData::getData().at(3);
  put(file(), "#time:12\n#level:Hard\n#errors:0\n#board_index:3\n#unsolved:" + row(*hard.unsolved_data) +
                  "\n#solved:" + row(*hard.solved_data) + "\n");
  engine.loadScene("MainMenu");
  ASSERT_EQ(text("ContinueLevel"), "Hard");
  std::filesystem::remove(file());
  engine::Log::clear();
  tap("Continue");
  ASSERT_EQ(engine.activeSceneName(), "GameScene");
  const auto why = logged("Saved game not continued");
  ASSERT_EQ(why.size(), 1u);
  EXPECT_NE(why[0].find("there is no saved game): a new Hard game starts instead"), std::string::npos) << why[0];
  EXPECT_EQ(text("Difficulty"), "Hard");
  EXPECT_EQ(errorLines(), 0);
  EXPECT_FALSE(GameSettings::Instance->getContinuePreviousGame());
}

TEST_F(SavedGameFlow, NothingOddAtTheSavedGamesPathCanBlockOrFloodTheMenu) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* logged;
  } cases[] = {
      {"a symlink to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "it is a device"},
      {"a symlink to /dev/urandom", [](const std::string& p) { std::filesystem::create_symlink("/dev/urandom", p); },
       "it is a device"},
      {"a directory", [](const std::string& p) { std::filesystem::create_directory(p); }, "it is a directory"},
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "it is a FIFO"},
      {"a 10 MB file", [](const std::string& p) { put(p, std::string(10 << 20, '#')); }, "it is larger than 64 KiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(file());
    c.make(file());
    engine::Log::clear();
    engine.loadScene("MainMenu");
    EXPECT_FALSE(continueOn());
    EXPECT_EQ(text("ContinueTime"), " ");
    const auto lines = logged("Saved game");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("is not used: " + std::string(c.logged)), std::string::npos) << lines[0];
    EXPECT_EQ(errorLines(), 0);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(file()))) << "left where it is";
  }
  std::filesystem::remove_all(file());
}

// ---- the same round trip through the runner, in two processes ----

namespace {

// The board the runner's "board" command printed after `marker`, as 81 characters ("." empty).
std::string boardAfter(const std::string& out, const std::string& marker) {
  size_t at = out.find(marker + "\n");
  if (at == std::string::npos) return "";
  std::string cells;
  for (at += marker.size() + 1; cells.size() < 81 && at < out.size(); ++at) {
    if (out[at] == '.' || (out[at] >= '1' && out[at] <= '9')) cells += out[at];
  }
  return cells;
}

std::string boardText(const std::vector<int>& numbers) {
  std::string s;
  for (int v : numbers) s += v == 0 ? '.' : static_cast<char>('0' + v);
  return s;
}

}  // namespace

TEST(SavedGameRunner, AGameLeftInOneRunIsContinuedInTheNext) {
  const auto work = std::filesystem::temp_directory_path() / ("sudoku-saved-cli-" + std::to_string(::getpid()));
  std::filesystem::remove_all(work);
  const auto data = work / "data";
  std::filesystem::create_directories(data);

  // Which puzzle the seed deals.
  CliRun first = runCliIn(data, "scene MainMenu\ntap Easy\nlog\n");
  ASSERT_EQ(first.status, 0) << first.err;
  const size_t at = first.out.find("info: Selected ");
  ASSERT_NE(at, std::string::npos) << first.out;
  const int index = std::stoi(first.out.substr(at + 15));
  const auto puzzle = SudokuEasyData::getData().at(static_cast<size_t>(index));
  const std::vector<int>& given = *puzzle.unsolved_data;
  const std::vector<int>& solution = *puzzle.solved_data;
  std::vector<int> empties;
  for (int i = 0; i < 81; ++i) {
    if (given[i] == 0) empties.push_back(i);
  }
  const int right = empties[0], wrong = empties[1], noted = empties[2];
  const int wrong_number = solution[wrong] % 9 + 1;
  std::vector<int> board = given;
  board[right] = solution[right];
  board[wrong] = wrong_number;
  const int note = candidates(board, noted).at(0);

  auto cellName = [](int i) { return "Cell" + std::to_string(i); };
  auto keyName = [](int n) { return "Key" + std::to_string(n); };
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  CliRun play = runCliIn(data,
                         "scene MainMenu\ntap Easy\n"
                         "tap " +
                             cellName(right) + "\ntap " + keyName(solution[right]) +
                             "\n"
                             "tap " +
                             cellName(wrong) + "\ntap " + keyName(wrong_number) +
                             "\n"
                             "tap Notes\ntap " +
                             cellName(noted) + "\ntap " + keyName(note) +
                             "\ntap Notes\n"
                             "frame 0.5 5\necho left\nboard\ntap Menu\ntree ContinueLevel\n");
  ASSERT_EQ(play.status, 0) << play.err;
  EXPECT_EQ(play.err, "");
  const std::string left = boardAfter(play.out, "left");
  EXPECT_EQ(left, boardText(board)) << play.out;
  EXPECT_NE(play.out.find("\"text\":\"Easy\""), std::string::npos) << play.out;
  const std::string saved = slurp(data / "%5Cboard_data.ini");
  EXPECT_NE(saved.find("#errors:1\n#board_index:" + std::to_string(index) + "\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("#square_note:" + std::to_string(noted) + ":" + std::to_string(note) + ",\n"),
            std::string::npos);

  CliRun resume = runCliIn(data,
                           "scene MainMenu\ntree ContinueTime\ntap Continue\necho back\nboard\n"
                           "tree Life0\ntree Life1\nlog\n");
  ASSERT_EQ(resume.status, 0) << resume.err;
  EXPECT_NE(resume.out.find("\"text\":\"00:00:02\""), std::string::npos) << "the saved 2.5 s and one frame";
  EXPECT_EQ(boardAfter(resume.out, "back"), left);
  EXPECT_NE(resume.out.find("info: Selected " + std::to_string(index) + " Sudoku data"), std::string::npos);
  EXPECT_NE(resume.out.find("\"name\":\"Life0\",\"path\":\"Canvas/Lives/Life0\",\"active\":true"), std::string::npos)
      << resume.out;
  EXPECT_NE(resume.out.find("\"name\":\"Life1\",\"path\":\"Canvas/Lives/Life1\",\"active\":false"), std::string::npos);
  // The second run ended in an orderly way and saved again what it had restored: the count of
  // wrong entries and the note came back with the board.
  const std::string again = slurp(data / "%5Cboard_data.ini");
  EXPECT_NE(again.find("#errors:1\n"), std::string::npos) << again;
  EXPECT_NE(again.find("#square_note:" + std::to_string(noted) + ":" + std::to_string(note) + ",\n"),
            std::string::npos);
  std::filesystem::remove_all(work);
}

TEST(SavedGameRunner, AGameSentToTheBackgroundSurvivesTheAppBeingKilled) {
  const auto work = std::filesystem::temp_directory_path() / ("sudoku-saved-kill-" + std::to_string(::getpid()));
  std::filesystem::remove_all(work);
  const auto data = work / "data";
  std::filesystem::create_directories(data);
  const auto out_path = work / "out.txt";

  CliRun first = runCliIn(data, "scene MainMenu\ntap Medium\nlog\n");
  const size_t at = first.out.find("info: Selected ");
  ASSERT_NE(at, std::string::npos) << first.out;
  const auto puzzle = SudokuMediumData::getData().at(static_cast<size_t>(std::stoi(first.out.substr(at + 15))));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  std::vector<int> empties;
  for (int i = 0; i < 81; ++i) {
    if ((*puzzle.unsolved_data)[i] == 0) empties.push_back(i);
  }
  const auto& solution = *puzzle.solved_data;
  std::vector<int> paused = *puzzle.unsolved_data;
  paused[empties[0]] = solution[empties[0]];

  // The runner reads its commands from a pipe that stays open, like an app still running.
  int to_cli[2];
  ASSERT_EQ(::pipe(to_cli), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(to_cli[0], 0);
    ::close(to_cli[1]);
    FILE* out = std::fopen(out_path.c_str(), "w");
    ::dup2(::fileno(out), 1);
    ::execl(SUDOKU_CLI, SUDOKU_CLI, "--data-dir", data.c_str(), "--seed", "7", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(to_cli[0]);
  const std::string script = "scene MainMenu\ntap Medium\ntap Cell" + std::to_string(empties[0]) + "\ntap Key" +
                             std::to_string(solution[empties[0]]) + "\nframe 0.5 3\npause-app\nresume-app\n" +
                             "tap Cell" + std::to_string(empties[1]) + "\ntap Key" +
                             std::to_string(solution[empties[1]]) + "\necho moved\n";
  ASSERT_EQ(::write(to_cli[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
  for (int wait = 0; wait < 1000 && slurp(out_path).find("moved\n") == std::string::npos; ++wait) ::usleep(10000);
  ASSERT_NE(slurp(out_path).find("moved\n"), std::string::npos) << "the runner never got there";
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(to_cli[1]);
  ASSERT_TRUE(WIFSIGNALED(status));

  // Only the checkpoint reached the disk: the move after it is lost, everything before it is back.
  CliRun resume = runCliIn(data, "scene MainMenu\ntree ContinueLevel\ntap Continue\necho back\nboard\n");
  ASSERT_EQ(resume.status, 0) << resume.err;
  EXPECT_NE(resume.out.find("\"text\":\"Medium\""), std::string::npos) << resume.out;
  EXPECT_EQ(boardAfter(resume.out, "back"), boardText(paused)) << resume.out;
  std::filesystem::remove_all(work);
}

namespace {

// Runs the runner on `script` from a pipe that stays open, like an app still running, and kills
// it with SIGKILL once its output shows `marker`; answers the output (empty when it never got
// there). It waits for the marker, not for a time.
std::string runUntilKilled(const std::filesystem::path& data, const std::string& script, const std::string& marker) {
  const auto out_path = data.parent_path() / "killed-out.txt";
  std::filesystem::remove(out_path);
  int to_cli[2];
  if (::pipe(to_cli) != 0) return "";
  const pid_t child = ::fork();
  if (child < 0) return "";
  if (child == 0) {
    ::dup2(to_cli[0], 0);
    ::close(to_cli[1]);
    FILE* out = std::fopen(out_path.c_str(), "w");
    ::dup2(::fileno(out), 1);
    ::execl(SUDOKU_CLI, SUDOKU_CLI, "--data-dir", data.c_str(), "--seed", "7", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(to_cli[0]);
  const std::string all = script + "echo " + marker + "\n";
  const bool sent = ::write(to_cli[1], all.data(), all.size()) == static_cast<ssize_t>(all.size());
  for (int wait = 0; sent && wait < 2000 && slurp(out_path).find(marker + "\n") == std::string::npos; ++wait) {
    ::usleep(10000);
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(to_cli[1]);
  const std::string out = slurp(out_path);
  return WIFSIGNALED(status) && out.find(marker + "\n") != std::string::npos ? out : "";
}

}  // namespace

// However a won game is left, even by a kill while its win panel shows, it is finished: the menu
// offers no continue of it, and the statistics count its win once.
TEST(SavedGameRunner, AWonGameIsFinishedHoweverItIsLeft) {
  const auto work = std::filesystem::temp_directory_path() / ("sudoku-saved-won-" + std::to_string(::getpid()));
  std::filesystem::remove_all(work);
  const auto data = work / "data";
  std::filesystem::create_directories(data);
  CliRun first = runCliIn(data, "scene MainMenu\ntap Easy\nlog\n");
  const size_t at = first.out.find("info: Selected ");
  ASSERT_NE(at, std::string::npos) << first.out;
  const auto puzzle = SudokuEasyData::getData().at(static_cast<size_t>(std::stoi(first.out.substr(at + 15))));
  std::string win = "scene MainMenu\ntap Easy\nframe\n";
  for (int i = 0; i < 81; ++i) {
    if ((*puzzle.unsolved_data)[i] != 0) continue;
    win += "tap Cell" + std::to_string(i) + "\ntap Key" + std::to_string((*puzzle.solved_data)[i]) + "\n";
    // A frame after each move but the last: each move is checkpointed as play goes.
    win += "frame\n";
  }
  win.resize(win.size() - std::string("frame\n").size());
  win += "tree WinPanel\n";

  struct Case {
    const char* what;
    std::string after_win;  // the rest of the run; empty: killed on the win panel
    bool killed;
    const char* continue_level;  // what the menu's continue control then offers (" ": nothing)
    const char* statistics;      // the Easy line of the statistics
  } cases[] = {
      {"a kill on the win panel", "", true, " ", "level Easy played 1 won 1 streak 1"},
      {"a checkpoint racing the win, then a kill", "pause-app\nframe\nresume-app\nframe 0.5 4\n", true, " ",
       "level Easy played 1 won 1 streak 1"},
      {"the win panel's main menu", "tap WinExit\nframe\n", false, " ", "level Easy played 1 won 1 streak 1"},
      {"the back key and the menu button", "key back\nframe\ntap Menu\nframe\n", false, " ",
       "level Easy played 1 won 1 streak 1"},
      // The next game is a game of its own: the menu offers it, never the won one.
      {"the win panel's new game", "tap WinNewGame\nframe\ntap Menu\n", false, "Easy",
       "level Easy played 2 won 1 streak 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    std::string out;
    if (c.killed) {
      out = runUntilKilled(data, win + c.after_win, "on the win panel");
      ASSERT_FALSE(out.empty()) << "the runner never got to the win panel";
    } else {
      CliRun r = runCliIn(data, win + c.after_win);
      ASSERT_EQ(r.status, 0) << r.err;
      out = r.out;
    }
    EXPECT_NE(out.find("\"name\":\"WinPanel\",\"path\":\"Canvas/WinPanel\",\"active\":true"), std::string::npos)
        << out.substr(0, 2000);

    const bool offered = std::string(c.continue_level) != " ";
    CliRun menu = runCliIn(data, std::string("scene MainMenu\ntree ContinueLevel\n") +
                                     (offered ? "tap Continue\necho back\nboard\n" : ""));
    ASSERT_EQ(menu.status, 0) << menu.err;
    EXPECT_NE(menu.out.find("\"text\":\"" + std::string(c.continue_level) + "\""), std::string::npos) << menu.out;
    EXPECT_EQ(std::filesystem::exists(data / "%5Cboard_data.ini"), offered);
    if (offered) {
      EXPECT_NE(boardAfter(menu.out, "back").find('.'), std::string::npos)
          << "the game offered has empty cells: it is not the won one\n"
          << menu.out;
    }
    EXPECT_NE(slurp(data / "sudoku-statistics.txt").find(std::string(c.statistics) + " "), std::string::npos)
        << slurp(data / "sudoku-statistics.txt");
  }
  std::filesystem::remove_all(work);
}
