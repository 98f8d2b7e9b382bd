// Games played through the runner as a script would play them: what a slip costs, what Undo
// takes back, what the tree tells of the controls, and the time a scene started by a tap reads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "headless/CliRunner.h"
#include "puzzles/SudokuEasyData.h"

namespace {

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// How often `what` stands in `text`.
size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::string cellName(int i) { return "Cell" + std::to_string(i); }
std::string keyName(int n) { return "Key" + std::to_string(n); }
std::string enter(int i, int n) { return "tap " + cellName(i) + "\ntap " + keyName(n) + "\n"; }

// Each test runs in a folder of its own, with the Easy puzzle that the runner's seed deals.
class RunnerPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    work_ = std::filesystem::temp_directory_path() / ("sudoku-runner-play-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(work_);
    CliRun first = run("scene MainMenu\ntap Easy\nlog\n");
    const size_t at = first.out.find("info: Selected ");
    ASSERT_NE(at, std::string::npos) << first.out;
    const auto puzzle = SudokuEasyData::getData().at(static_cast<size_t>(std::stoi(first.out.substr(at + 15))));
    givens_ = *puzzle.unsolved_data;
    solution_ = *puzzle.solved_data;
    for (int i = 0; i < 81; ++i) {
      if (givens_[static_cast<size_t>(i)] == 0) empties_.push_back(i);
    }
    std::filesystem::remove_all(data());
  }
  void TearDown() override { std::filesystem::remove_all(work_); }

  std::filesystem::path data() const { return work_ / "data"; }
  CliRun run(const std::string& script) {
    std::filesystem::create_directories(data());
    return runCliIn(data(), script);
  }
  int answer(int i) const { return solution_[static_cast<size_t>(i)]; }
  // The k-th wrong number for cell i (k from 0 to 7).
  int wrong(int i, int k) const { return (answer(i) + k) % 9 + 1; }
  // A number that may be noted in cell i: none of its row, column or box shows it.
  int candidate(int i) const {
    for (int n = 1; n <= 9; ++n) {
      bool taken = false;
      for (int j = 0; j < 81; ++j) {
        const bool peer = j / 9 == i / 9 || j % 9 == i % 9 || (j / 27 == i / 27 && j % 9 / 3 == i % 9 / 3);
        taken = taken || (peer && givens_[static_cast<size_t>(j)] == n);
      }
      if (!taken) return n;
    }
    return 0;
  }

  std::filesystem::path work_;
  std::vector<int> givens_, solution_, empties_;
};

TEST_F(RunnerPlay, AWrongNumberTappedAgainCostsNoNewLifeAndAnotherOneDoes) {
  const int i = empties_[0];
  struct Case {
    const char* what;
    std::vector<int> keys;
    size_t lives_lost;
    bool game_over;
  } cases[] = {
      {"the same wrong number three times, 40 ms apart", {wrong(i, 0), wrong(i, 0), wrong(i, 0)}, 1, false},
      {"three different wrong numbers", {wrong(i, 0), wrong(i, 1), wrong(i, 2)}, 3, true},
      {"a wrong number, another, then the first again", {wrong(i, 0), wrong(i, 1), wrong(i, 0)}, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string script = "scene MainMenu\ntap Easy\ntap " + cellName(i) + "\n";
    for (int n : c.keys) script += "tap " + keyName(n) + "\nframe 0.04\n";
    script += "vibrations\ntree Lives\ntree GameOverPanel\n";
    CliRun r = run(script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(count(r.out, "\"path\":\"Canvas/Lives/Life"), 3u) << r.out;
    const size_t lost = count(r.out, "\"name\":\"Life0\",\"path\":\"Canvas/Lives/Life0\",\"active\":true") +
                        count(r.out, "\"name\":\"Life1\",\"path\":\"Canvas/Lives/Life1\",\"active\":true") +
                        count(r.out, "\"name\":\"Life2\",\"path\":\"Canvas/Lives/Life2\",\"active\":true");
    EXPECT_EQ(lost, c.lives_lost) << r.out;
    EXPECT_NE(r.out.find("vibrations: " + std::to_string(c.lives_lost) + " "), std::string::npos) << r.out;
    EXPECT_EQ(count(r.out, "\"name\":\"GameOverPanel\",\"path\":\"Canvas/GameOverPanel\",\"active\":true"),
              c.game_over ? 1u : 0u);
    std::filesystem::remove_all(data());
  }
}

TEST_F(RunnerPlay, TwentyTapsInASecondAndAHalfAllCount) {
  // Notes mode: each tap of a key toggles its note in the selected cell, so the note shows after
  // an odd number of taps and is gone after an even one, and every key tap clicks.
  const int i = empties_[0], n = candidate(i);
  ASSERT_NE(n, 0);
  std::string script = "scene MainMenu\ntap Easy\ntap Notes\ntap " + cellName(i) + "\nsounds\n";
  for (int k = 1; k <= 20; ++k) {
    script += "tap " + keyName(n) + "\nframe 0.075\n";
    if (k == 19) script += "echo nineteen\ntree " + cellName(i) + "\n";
  }
  script += "echo twenty\ntree " + cellName(i) + "\nsounds\n";
  CliRun r = run(script);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string note = "\"name\":\"Note" + std::to_string(n) + "\"";
  const std::string shown = "\"text\":\"" + std::to_string(n) + "\"";
  const std::string after19 = r.out.substr(r.out.find("nineteen\n"));
  const std::string after20 = r.out.substr(r.out.find("twenty\n"));
  auto noteText = [&](const std::string& out) {
    const size_t at = out.find(note);
    return out.substr(out.find("\"text\":", at), shown.size());
  };
  EXPECT_EQ(noteText(after19), shown) << "the 19th tap put the note back";
  EXPECT_NE(noteText(after20), shown) << "the 20th took it away";
  EXPECT_NE(r.out.find("sounds: 21 (20 new)"), std::string::npos) << "a click for each of the twenty";
}

TEST_F(RunnerPlay, UndoNeverReachesBehindACorrectEntry) {
  // A note, then a correct number elsewhere: Undo is dimmed and the note stays.
  const int noted = empties_[0], right = empties_[1];
  const int n = candidate(noted);
  ASSERT_NE(n, 0);
  ASSERT_NE(n, answer(right)) << "the entry must not prune the note";
  const std::string note_path = "Canvas/Board/" + cellName(noted) + "/Note" + std::to_string(n);
  CliRun r = run("scene MainMenu\ntap Easy\ntree Undo\necho noted\ntap Notes\ntap " + cellName(noted) + "\ntap " +
                 keyName(n) + "\ntap Notes\ntree Undo\necho entered\n" + enter(right, answer(right)) +
                 "tree Undo\ntap Undo\nboard\ntree " + note_path + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const size_t noted_at = r.out.find("noted\n"), entered_at = r.out.find("entered\n");
  ASSERT_NE(entered_at, std::string::npos);
  const std::string undo = "\"name\":\"Undo\"";
  auto undoInteractable = [&](size_t from) {
    const size_t at = r.out.find("\"interactable\":", r.out.find(undo, from));
    return r.out.substr(at, r.out.find(',', at) - at);
  };
  EXPECT_EQ(undoInteractable(0), "\"interactable\":false") << "nothing to take back on a new board";
  EXPECT_EQ(undoInteractable(noted_at), "\"interactable\":true") << "the note can be taken back";
  EXPECT_EQ(undoInteractable(entered_at), "\"interactable\":false") << "the correct entry is a wall";
  EXPECT_NE(r.out.find("\"path\":\"" + note_path + "\",\"active\":true,\"visible\":true,\"rect\":"), std::string::npos);
  const size_t note_at = r.out.find("\"path\":\"" + note_path + "\"");
  EXPECT_EQ(r.out.substr(r.out.find("\"text\":", note_at), 10), "\"text\":\"" + std::to_string(n) + "\"")
      << "the note before the wall stays";
}

TEST_F(RunnerPlay, AContinuedGamesEntriesKeepTheEntriesWeight) {
  // An entry and a hint's placement, left; then continued twice, in runs of their own.
  const int right = empties_[0];
  int given = 0;
  while (givens_[static_cast<size_t>(given)] == 0) ++given;
  CliRun play =
      run("scene MainMenu\ntap Easy\n" + enter(right, answer(right)) + "tap Hint\ntap Hint\ntap Hint\ntap Menu\n");
  ASSERT_EQ(play.status, 0) << play.err;
  auto label = [](int i) { return "Canvas/Board/" + cellName(i) + "/NumberText"; };
  // The weight of a label in a tree line: "bold":true or "bold":false.
  auto weight = [](const std::string& out, const std::string& path) {
    const size_t at = out.find("\"bold\":", out.find("\"path\":\"" + path + "\""));
    return at == std::string::npos ? std::string("none") : out.substr(at, out.find(',', at) - at);
  };
  auto dot = [](int i) { return "\"path\":\"Canvas/Board/" + cellName(i) + "/HintPlaced\",\"active\":"; };
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("continue " + std::to_string(round));
    CliRun resume = run("scene MainMenu\ntap Continue\ntree Board\ntap Menu\n");
    ASSERT_EQ(resume.status, 0) << resume.err;
    EXPECT_EQ(weight(resume.out, label(right)), "\"bold\":false") << "the player's entry";
    EXPECT_EQ(weight(resume.out, label(given)), "\"bold\":true") << "the puzzle's given";
    EXPECT_EQ(count(resume.out, "/HintPlaced\",\"active\":true"), 1u) << "the hint's placement shows its dot";
    EXPECT_NE(resume.out.find(dot(right) + "false"), std::string::npos) << "the player's entry has none";
    EXPECT_NE(resume.out.find(dot(given) + "false"), std::string::npos);
  }
}

TEST_F(RunnerPlay, AMenuStartedByATapReadsTheFrameItStartsIn) {
  // Ten seconds of play in one frame, then the Menu: the continue control shows the saved time
  // and one display frame, not the ten-second frame before the tap once more.
  CliRun r = run("scene MainMenu\ntap Easy\nframe 10\ntap Menu\ntree ContinueTime\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(slurp(data() / "%5Cboard_data.ini").find("#time:10"), std::string::npos);
  EXPECT_NE(r.out.find("\"text\":\"00:00:10\""), std::string::npos) << r.out;
}

}  // namespace
