// Games of puzzles that are not the bank's (a fresh one, the day's, one entered from a link)
// survive the app being killed in the background: continued in the next run, the board comes
// back with its givens known, from the saved game alone.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "headless/CliRunner.h"
#include "logic/ExactSolver.h"
#include "logic/Grid81.h"
#include "save/DealtPuzzles.h"

namespace {

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The board the runner's "board" command printed after `marker`, as 81 digits (0 empty).
std::string boardAfter(const std::string& out, const std::string& marker) {
  size_t at = out.find(marker + "\n");
  if (at == std::string::npos) return "";
  std::string cells;
  for (at += marker.size() + 1; cells.size() < 81 && at < out.size(); ++at) {
    if (out[at] == '.') cells += '0';
    if (out[at] >= '1' && out[at] <= '9') cells += out[at];
  }
  return cells;
}

std::string givensLine(const char* kind, const std::string& givens) {
  std::string line = "#givens:";
  line += kind;
  line += ':';
  line += givens;
  line += '\n';
  return line;
}

struct Start {
  const char* what;
  const char* kind;        // as the saved game names it
  std::string args;        // for the runner
  std::string first_line;  // the script's start of a game
  bool all_medium_dealt;   // the bank's Medium puzzles were all dealt before
};

void prepare(const std::filesystem::path& data, const Start& start) {
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  if (!start.all_medium_dealt) return;
  std::ofstream out(data / dealt::kFileName);
  out << "sudoku-dealt 1\nbank Medium";
  for (int i = 0; i < 50; ++i) out << ' ' << i;
  out << '\n';
}

}  // namespace

TEST(OwnPuzzleRunner, AGameOfItsOwnSurvivesTheAppBeingKilledWithItsGivensKnown) {
  const std::string linked = "014000030300510800080009006001800600003256400006007200900700040005084002040000710";
  const Start starts[] = {
      {"a fresh puzzle", "fresh", "", "scene MainMenu\ntap Medium\n", true},
      {"the day's puzzle", "daily-2027-01-06", "--date 2027-01-06", "scene MainMenu\ntap Daily\n", false},
      {"a linked puzzle", "entered", "--puzzle " + linked, "scene MainMenu\n", false},
  };
  const auto work = std::filesystem::temp_directory_path() / ("sudoku-own-kill-" + std::to_string(::getpid()));
  for (const Start& start : starts) {
    SCOPED_TRACE(start.what);
    std::filesystem::remove_all(work);
    const auto data = work / "data";
    const auto out_path = work / "out.txt";

    // What the start deals (the same in every run: one seed, one date, one link).
    prepare(data, start);
    const CliRun probe = runCliIn(data, start.first_line + "echo dealt\nboard\n", start.args);
    const std::string givens = boardAfter(probe.out, "dealt");
    ASSERT_EQ(givens.size(), 81u) << probe.out << probe.err;
    sudoku::logic::Grid81 solution{};
    ASSERT_EQ(sudoku::logic::countSolutions(*sudoku::logic::parseGrid(givens), 2, &solution), 1);
    std::vector<int> empties;
    for (int i = 0; i < 81; ++i) {
      if (givens[static_cast<size_t>(i)] == '0') empties.push_back(i);
    }
    auto entry = [&](size_t k) {
      std::string lines = "tap Cell";
      lines += std::to_string(empties[k]);
      lines += "\ntap Key";
      lines += std::to_string(solution[static_cast<size_t>(empties[k])]);
      lines += '\n';
      return lines;
    };
    std::string paused = givens;
    paused[static_cast<size_t>(empties[0])] = static_cast<char>('0' + solution[static_cast<size_t>(empties[0])]);

    // The runner reads its commands from a pipe that stays open, like an app still running.
    prepare(data, start);
    int to_cli[2];
    ASSERT_EQ(::pipe(to_cli), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::dup2(to_cli[0], 0);
      ::close(to_cli[1]);
      FILE* out = std::fopen(out_path.c_str(), "w");
      ::dup2(::fileno(out), 1);
      const std::string args = std::string(SUDOKU_CLI) + " --data-dir " + data.string() + " --seed 7 " + start.args;
      ::execl("/bin/sh", "sh", "-c", ("exec " + args).c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(to_cli[0]);
    const std::string script =
        start.first_line + entry(0) + "frame 0.5 3\npause-app\nresume-app\n" + entry(1) + "echo moved\n";
    ASSERT_EQ(::write(to_cli[1], script.data(), script.size()), static_cast<ssize_t>(script.size()));
    for (int wait = 0; wait < 1000 && slurp(out_path).find("moved\n") == std::string::npos; ++wait) ::usleep(10000);
    ASSERT_NE(slurp(out_path).find("moved\n"), std::string::npos) << "the runner never got there";
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(to_cli[1]);
    ASSERT_TRUE(WIFSIGNALED(status));

    // Only the checkpoint reached the disk; it carries the puzzle's givens.
    const std::string file = slurp(data / "%5Cboard_data.ini");
    EXPECT_NE(file.find("#board_index:-1\n"), std::string::npos) << file;
    const std::string line = givensLine(start.kind, givens);
    EXPECT_NE(file.find(line), std::string::npos) << file;
    const CliRun resume = runCliIn(data, "scene MainMenu\ntap Continue\necho back\nboard\nlog\n");
    ASSERT_EQ(resume.status, 0) << resume.err;
    EXPECT_EQ(boardAfter(resume.out, "back"), paused) << resume.out;
    EXPECT_NE(resume.out.find("Selected -1 Sudoku data"), std::string::npos) << "taken for a bank puzzle";
    // Left again, the game keeps its givens line: it is still that puzzle.
    EXPECT_NE(slurp(data / "%5Cboard_data.ini").find(line), std::string::npos);
  }
  std::filesystem::remove_all(work);
}
