// A minimal game scene for the board tests, built in code: the settings, the bank and the
// geometry first, then a board with a cell template (rect, Image, GridSquare, a "NumberText"
// label and nine note labels under an inactive holder).
//
// The level is chosen on a small "Menu" scene first, as the main menu does, because the
// settings forget the level when they first start. A test may swap the level's puzzles for one
// crafted puzzle so that it knows exactly which cells are empty, given or wrong.
//
// Counting subscribers are put on the bus before the board is enabled, so on the two question
// events the board stays the last subscriber and its answer is the one returned.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "TestHost.h"
#include "board/Grid.h"
#include "board/GridSquare.h"
#include "board/LineIndicator.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "game/events/BusProbe.h"
#include "game/events/GameEvents.h"
#include "game/settings/GameSettings.h"
#include "puzzles/SudokuData.h"
#include "puzzles/SudokuEasyData.h"
#include "save/Config.h"

namespace engine {
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace engine

namespace board_test {

using engine::Color;

// Neither is a fixed colour, so a highlight, an error fill and the fixed red are told apart.
constexpr Color kHighlight{0.2f, 0.4f, 1.0f, 1.0f};
constexpr Color kErrorColor{1.0f, 0.0f, 1.0f, 1.0f};
constexpr const char* kCellPicture = "cell";
constexpr const char* kWrongPicture = "cell-marked";

// A board to play: the current numbers (0 empty; a number other than the solution stands wrong)
// and the solution.
struct Puzzle {
  std::vector<int> unsolved, solved;

  // The first easy puzzle's solution with every cell given.
  static Puzzle full() {
    std::vector<int> solution = *SudokuEasyData::getData().at(0).solved_data;
    return {solution, solution};
  }
  Puzzle& blank(std::initializer_list<int> cells) {
    for (int i : cells) unsolved.at(i) = 0;
    return *this;
  }
  Puzzle& blank(const std::vector<int>& cells) {
    for (int i : cells) unsolved.at(i) = 0;
    return *this;
  }
  // Puts a number on the board: the solution makes a given, another number a wrong entry.
  Puzzle& put(int cell, int number) {
    unsolved.at(cell) = number;
    return *this;
  }
  // A number other than the solution of `cell`, counted on by `step` (1–8) from it.
  int otherThanSolution(int cell, int step) const { return (solved.at(cell) - 1 + step) % 9 + 1; }
};

struct Layout {
  float rect = 100;
  float scale = 0.5f;
  float every_offset = 0;
  float gap = 0;
  engine::Vec2 start{0, 0};
  std::string note_text = " ";  // what the template's note labels read before the cells start
  bool template_has_cell = true;
};

// Stands between the bank and the board in the scene: once the bank is filled, the level's
// list becomes this one puzzle.
class CraftedBank : public engine::Component {
 public:
  CraftedBank(std::string level, Puzzle puzzle) : level_(std::move(level)), puzzle_(std::move(puzzle)) {}

 protected:
  void onStart() override {
    SudokuData::Levels levels;
    for (const auto& [key, puzzles] : SudokuData::Instance->sudoku_game.entries()) {
      if (key != level_) {
        levels.add(key, puzzles);
        continue;
      }
      levels.add(key, {SudokuData::SudokuBoardData(std::make_shared<std::vector<int>>(puzzle_.unsolved),
                                                   std::make_shared<std::vector<int>>(puzzle_.solved))});
    }
    SudokuData::Instance->sudoku_game = std::move(levels);
  }

 private:
  std::string level_;
  Puzzle puzzle_;
};

struct Counts {
  int square_selected = 0;
  int check_auto_correct = 0;
  int remove_used_note = 0;
  int check_chunk_match = 0;
  int wrong_number = 0;
  int board_completed = 0;
  std::function<void()> at_board_completed;
  friend bool operator==(const Counts& a, const Counts& b) {
    return a.square_selected == b.square_selected && a.check_auto_correct == b.check_auto_correct &&
           a.remove_used_note == b.remove_used_note && a.check_chunk_match == b.check_chunk_match &&
           a.wrong_number == b.wrong_number && a.board_completed == b.board_completed;
  }
};

inline void countSelected(Counts* c, int) { ++c->square_selected; }
inline std::vector<int> countAutoCorrect(Counts* c, int, int) {
  ++c->check_auto_correct;
  return {};
}
inline void countRemoveUsedNote(Counts* c, int, int) { ++c->remove_used_note; }
inline void countChunkMatch(Counts* c, int) { ++c->check_chunk_match; }
inline void countWrongNumber(Counts* c) { ++c->wrong_number; }
inline void countBoardCompleted(Counts* c) {
  ++c->board_completed;
  if (c->at_board_completed) c->at_board_completed();
}

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bus_probe::clearAll();
    engine::Log::clear();
    // A data directory of the test's own: what one test's games leave behind (the saved game, the
    // puzzles dealt) never changes what the next one deals.
    data_dir_ =
        std::filesystem::temp_directory_path() / ("sudoku-board-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(data_dir_);
    std::filesystem::create_directories(data_dir_);
    engine.setPersistentDataPath(data_dir_.string());
    Config::resetPathForTests();
    engine.seedRandom(7);
    GameEvents::OnSquareSelected.subscribe(GameEvents::SquareSelected::bind<&countSelected>(&counts));
    GameEvents::OnCheckAutoCorrect.subscribe(GameEvents::CheckAutoCorrect::bind<&countAutoCorrect>(&counts));
    GameEvents::OnRemoveUsedNote.subscribe(GameEvents::RemoveUsedNote::bind<&countRemoveUsedNote>(&counts));
    GameEvents::OnCheckChunkMatch.subscribe(GameEvents::CheckChunkMatch::bind<&countChunkMatch>(&counts));
    GameEvents::OnWrongNumber.subscribe(GameEvents::WrongNumber::bind<&countWrongNumber>(&counts));
    GameEvents::OnBoardCompleted.subscribe(GameEvents::BoardCompleted::bind<&countBoardCompleted>(&counts));
  }
  void TearDown() override {
    engine.quit();
    bus_probe::clearAll();
    Config::resetPathForTests();
    std::filesystem::remove_all(data_dir_);
  }
  std::filesystem::path data_dir_;
  // As in a new data directory: no puzzle dealt yet.
  void forgetDealt() { std::filesystem::remove(data_dir_ / "sudoku-dealt.txt"); }

  // Chooses the level on the menu, then loads the game scene.
  void startGame(const std::string& level, std::optional<Puzzle> puzzle = std::nullopt, Layout layout = {},
                 bool continue_game = false) {
    // A crafted puzzle is the bank's only one: dealt once, the level would deal fresh puzzles.
    if (puzzle) forgetDealt();
    engine.registerScene("Menu", [] { engine::Object::create("Settings").add<GameSettings>(); });
    engine.registerScene("Game", [=] { buildGameScene(level, puzzle, layout); });
    engine.loadScene("Menu");
    GameSettings::Instance->setGameMode(level);
    GameSettings::Instance->setContinuePreviousGame(continue_game);
    engine.loadScene("Game");
  }

  static void buildGameScene(const std::string& level, const std::optional<Puzzle>& puzzle, const Layout& layout) {
    using engine::Object;
    Object::create("Settings").add<GameSettings>();
    Object::create("Bank").add<SudokuData>();
    if (puzzle) Object::create("CraftedBank").add<CraftedBank>(level, *puzzle);
    Object::create("Geometry").add<LineIndicator>();
    auto& difficulty = Object::create("Difficulty").add<engine::Text>();

    Object& holder = Object::create("Templates");
    holder.setActive(false);
    Object& cell = Object::create("CellTemplate", &holder);
    cell.setRectSize(layout.rect, layout.rect);
    // Painting a cell must also make its graphic opaque white, whatever the template had.
    auto& graphic = cell.add<engine::Image>();
    graphic.setColor(Color::grey());
    graphic.setPicture(kCellPicture);
    if (layout.template_has_cell) {
      auto& square = cell.add<GridSquare>();
      square.error_color = kErrorColor;
      square.wrong_picture = kWrongPicture;
      Object& number = Object::create("NumberText", &cell);
      auto& numberText = number.add<engine::Text>();
      numberText.setText(" ");
      numberText.setBold(true);
      square.number_text = &number;
      for (int k = 1; k <= 9; ++k) {
        Object& note = Object::create("Note" + std::to_string(k), &cell);
        note.add<engine::Text>().setText(layout.note_text);
        square.note_numbers.emplace_back(&note);
      }
    }

    auto& grid = Object::create("Board").add<Grid>();
    grid.columns = 9;
    grid.rows = 9;
    grid.squares_gap = layout.gap;
    grid.square_scale = layout.scale;
    grid.every_square_offset = layout.every_offset;
    grid.start_position = layout.start;
    grid.grid_square = &cell;
    grid.line_highlight_color = kHighlight;
    grid.difficultyText = &difficulty;
  }

  engine::Object& cellObject(int i) {
    engine::Object* o = engine.find("Board")->findChild("Cell" + std::to_string(i));
    EXPECT_NE(o, nullptr) << "no Cell" << i;
    return *o;
  }
  GridSquare& cell(int i) { return *cellObject(i).get<GridSquare>(); }
  Grid& grid() { return *engine.find("Board")->get<Grid>(); }
  Color fill(int i) { return cell(i).colors().normalColor; }
  engine::Text& numberLabel(int i) { return *cellObject(i).findChild("NumberText")->get<engine::Text>(); }
  std::vector<std::string> notes(int i) { return cell(i).getSquareNotes(); }

  void tap(int i) { ASSERT_TRUE(engine.tapObject(cellObject(i))) << "Cell" << i << " took no tap"; }
  // What a number key does: the entry, then its question.
  bool key(int number) {
    GameEvents::UpdateSquareNumberMethod(number);
    return GameEvents::IsNumberFinishedMethod(number);
  }
  void notesMode(bool on) { GameEvents::OnNotesActiveMethod(on); }
  void erase() { GameEvents::OnClearNumberMethod(); }

  // Frames of 0.1 s, the board's flash step.
  void advance(double seconds) {
    for (int n = static_cast<int>(seconds * 10 + 0.5); n > 0; --n) engine.runFrame(0.1f);
  }

  std::vector<std::string> takeLog() {
    std::vector<std::string> texts;
    for (const auto& line : engine::Log::take()) texts.push_back(line.text);
    return texts;
  }
  void resetCounts() {
    auto hook = std::move(counts.at_board_completed);
    counts = Counts{};
    counts.at_board_completed = std::move(hook);
  }

  TestHost host;

  engine::Engine engine{host};
  Counts counts;
};

// Nine note slot texts with the given notes shown.
inline std::vector<std::string> noteSlots(std::initializer_list<int> shown) {
  std::vector<std::string> slots(9, " ");
  for (int n : shown) slots.at(n - 1) = std::to_string(n);
  return slots;
}

}  // namespace board_test
