// The headless runner as scripts drive it: every command, and bad lines reported without harm.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "headless/CliRunner.h"

namespace {

// A run in a folder of its own, removed afterwards.
CliRun runCli(const std::string& script, const std::string& args = "") {
  // The process id keeps test processes that run at the same time out of each other's folder.
  // Calls within one process share this path, so the folder has to be gone before the next call,
  // or a game saved by one script could be continued by another.
  const auto dir = std::filesystem::temp_directory_path() / ("sudoku-cli-test-" + std::to_string(::getpid()));
  CliRun r = runCliIn(dir / "data", script, args);
  std::filesystem::remove_all(dir);
  return r;
}

}  // namespace

// The one button is pressed three ways: by name through the hit test, by submit with its path, and
// by tap-at on the point where its rect stands. Each press adds one to the counter and one log
// line, so a way that stops working shows as a count below 3.
TEST(Runner, EveryCommandOnTheDemoScene) {
  CliRun r = runCli(
      "# a comment line\n"
      "scene Demo\n"
      "tap TapMe   # through the hit test\n"
      "submit Canvas/TapMe\n"
      "tap-at 540 960\n"
      "frame\n"
      "frame 0.5 3\n"
      "key back\n"
      "frame\n"
      "pause-app\n"
      "resume-app\n"
      "tree Counter\n"
      "log\n"
      "sounds\n"
      "tree\n"
      "quit\n");
  EXPECT_EQ(r.status, 0) << r.err;
  // Compared as a whole, so even a message that leaves the status at 0 fails the test.
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("\"text\":\"3 taps\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("info: tapped 1\ninfo: tapped 2\ninfo: tapped 3\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("sounds: 0 (0 new)"), std::string::npos);
  EXPECT_NE(r.out.find("{\"scene\":\"Demo\",\"camera\":[0.1,0.1,0.15,1],\"objects\":[{\"name\":\"Main Camera\""),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\"rect\":[540,960,400,160]"), std::string::npos) << "the button's rect on screen";
}

TEST(Runner, BadLinesAreReportedWithTheirNumberAndChangeNothing) {
  CliRun r = runCli(
      "scene Demo\n"
      "dance\n"
      "tap Nobody\n"
      "tap Counter\n"
      "frame fast\n"
      "frame 0.1 2.5\n"
      "tap-at 1\n"
      "key home\n"
      "scene Nowhere\n"
      "tap TapMe\n"
      "tree Counter\n");
  EXPECT_EQ(r.status, 1);
  for (const char* expected : {"line 2: unknown command \"dance\"", "line 3: no object named \"Nobody\"",
                               "line 5: frame: SECONDS", "line 6: frame: COUNT", "line 7: \"tap-at\" takes 2",
                               "line 8: key: the only key is \"back\"", "line 9: no scene named \"Nowhere\""}) {
    EXPECT_NE(r.err.find(expected), std::string::npos) << expected << "\n" << r.err;
  }
  EXPECT_EQ(r.err.find("line 4"), std::string::npos) << "a label under a tap is not an error: the tap goes through";
  EXPECT_NE(r.out.find("\"text\":\"1 tap\""), std::string::npos) << "the good lines still ran";
}

// Status 2 stands for a command line that is refused, apart from the 1 that bad script lines give.
// The script is empty, so only the options can cause the failure.
TEST(Runner, WrongCommandLinesGetAClearMessage) {
  CliRun r = runCli("", "--frobnicate");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("unknown option \"--frobnicate\""), std::string::npos);
  struct Case {
    // The shell takes off one layer of quoting: ' 7' arrives with its space, and printf turns \033
    // into a real escape byte. The message must then show that byte as the four characters \x1b.
    const char* args;  // as the shell reads them
    const char* message;
  } cases[] = {
      {"--seed -1", "--seed needs a whole number, not \"-1\""},
      {"--seed ' 7'", "--seed needs a whole number, not \" 7\""},
      {"--seed 99999999999999999999999", "--seed needs a whole number, not \"99999999999999999999999\""},
      {"--seed \"$(printf '\\033[2J')\"", "--seed needs a whole number, not \"\\x1b[2J\""},
      {"\"--$(printf '\\033]0;x\\007')\"", "unknown option \"--\\x1b]0;x\\x07\""},
  };
  for (const Case& c : cases) {
    CliRun bad = runCli("", c.args);
    EXPECT_EQ(bad.status, 2) << c.args;
    EXPECT_NE(bad.err.find(c.message), std::string::npos) << c.args << "\n" << bad.err;
  }
}

// A script is data: whatever a line holds, the message about it is one plain line that a terminal
// shows as text, and numbers a float or the clock cannot take are refused before they reach the game.
TEST(Runner, HostileLinesGetAPlainMessageAndChangeNothing) {
  const std::string huge(300000, 'x');
  // Two of the lines are split into two literals because a hex escape takes in each hex digit that
  // follows: \x9b2J would be read as \x9b2, and \xaeevil would swallow the e. The accented letter
  // in Caf\xc3\xa9 is valid printable UTF-8 and must come back unchanged, while control characters
  // and malformed bytes are spelled out. Among the numbers, 1e39 gets the range message, but
  // 1e400, larger than a double can hold, is refused as not a number, like nan and inf.
  struct Case {
    std::string line, message;
  } cases[] = {
      {"tap \x1b[31mRed", "no object named \"\\x1b[31mRed\" in the scene"},
      {"\a\b\x7f", "unknown command \"\\x07\\x08\\x7f\""},
      {"tap \xc2\x9b"
       "2J",
       "no object named \"\\xc2\\x9b2J\" in the scene"},
      {"tap \xe2\x80\xae"
       "evil",
       "no object named \"\\xe2\\x80\\xaeevil\" in the scene"},
      {"scene \xff\xfe\xc0\xaf", "no scene named \"\\xff\\xfe\\xc0\\xaf\""},
      {"tap Caf\xc3\xa9", "no object named \"Caf\xc3\xa9\" in the scene"},
      {"tap a\tb", "\"tap\" takes 1 argument(s): tap a\\tb"},
      {"tap-at 1e39 1e39", "tap-at: X and Y must be from -1000000 to 1000000 screen units: tap-at 1e39 1e39"},
      {"tap-at 0 -3.4e38", "tap-at: X and Y must be from -1000000 to 1000000 screen units: tap-at 0 -3.4e38"},
      {"tap-at 1e400 0", "tap-at: X and Y must be numbers: tap-at 1e400 0"},
      {"tap-at nan inf", "tap-at: X and Y must be numbers: tap-at nan inf"},
      {"frame 0.016 1e7", "frame: COUNT must be a whole number from 0 to 100000, not \"1e7\""},
      {"frame 0.016 100001", "frame: COUNT must be a whole number from 0 to 100000, not \"100001\""},
      {"frame 1e39", "frame: SECONDS must be a number from 0 to 3600, not \"1e39\""},
      {"frame -0.001", "frame: SECONDS must be a number from 0 to 3600, not \"-0.001\""},
      {"key \x1b", "key: the only key is \"back\", not \"\\x1b\""},
      {huge, "unknown command \"" + std::string(200, 'x') + "... (300000 bytes in all)\""},
  };
  std::string script = "scene Demo\n";
  for (const Case& c : cases) script += c.line + "\n";
  script += "echo \x1b[2J done\ntap TapMe\ntree Counter\n";
  CliRun r = runCli(script);

  EXPECT_EQ(r.status, 1);
  int lineNumber = 1;
  for (const Case& c : cases) {
    std::string expected = "line " + std::to_string(++lineNumber) + ": " + c.message + "\n";
    EXPECT_NE(r.err.find(expected), std::string::npos) << expected << r.err.substr(0, 2000);
  }
  // Where char is signed, the bytes of the accented letter are negative and would fail the
  // comparison without the cast.
  for (char ch : r.err) EXPECT_TRUE(ch == '\n' || static_cast<unsigned char>(ch) >= 0x20) << "a raw control byte";
  EXPECT_LT(r.err.size(), 4000u) << "the long line is echoed in full";
  EXPECT_NE(r.out.find("\\x1b[2J done\n"), std::string::npos) << "echo shows control bytes as text";
  EXPECT_NE(r.out.find("\"text\":\"1 tap\""), std::string::npos) << "the run went on after the bad lines";
}

// `help` lists the commands the runner knows, each with what it takes.
TEST(Runner, HelpListsEveryCommandItAccepts) {
  CliRun help = runCli("help\n");
  ASSERT_EQ(help.status, 0) << help.err;
  std::string script;
  std::istringstream lines(help.out);
  int listed = 0;
  // Reading the name skips the indent, and getline drops the rest of the row. Each name is then
  // sent back with twelve arguments.
  for (std::string name, rest; lines >> name && std::getline(lines, rest); ++listed)
    script += name + " 1 2 3 4 5 6 7 8 9 10 11 12\n";
  // Without this, an empty listing would build an empty script and the check below would pass with
  // nothing tested.
  EXPECT_GE(listed, 1);
  // The status is not checked, since a known command may well refuse twelve arguments; only being
  // unknown counts as a failure.
  CliRun wrong = runCli(script);
  EXPECT_EQ(wrong.err.find("unknown command"), std::string::npos) << wrong.err;
  for (const char* command : {"scene NAME", "frame [SECONDS [COUNT]]", "tap-at X Y", "key back", "quit"})
    EXPECT_NE(help.out.find("  " + std::string(command) + " "), std::string::npos) << command;
}

// `said` prints what the game told a screen reader since the last `said`, and forgets it.
TEST(Runner, SaidPrintsEachAnnouncementOnce) {
  // This first run only reads the puzzle, so that the second can pick a cell and a number that is
  // sure to be wrong there.
  CliRun first = runCli("scene MainMenu\ntap Easy\nboard\n");
  ASSERT_EQ(first.status, 0) << first.err;
  std::vector<int> board;
  for (char ch : first.out) {
    if (ch == '.') board.push_back(0);
    if (ch >= '1' && ch <= '9') board.push_back(ch - '0');
  }
  // Exactly 81 shows that the output held no stray dot or digit that would shift the cell indexes.
  ASSERT_EQ(board.size(), 81u) << first.out;
  // The same puzzle (the same seed): the first empty cell, and a number its row already holds.
  int index = 0;
  while (board[index] != 0) ++index;
  // Zero means not found yet. index / 9 * 9 is the first cell of the row, so for index 13 the scan
  // starts at 9 and stops at the first number it meets.
  int wrong = 0;
  for (int k = index / 9 * 9; wrong == 0; ++k) wrong = board[k];
  CliRun r = runCli("scene MainMenu\ntap Easy\ntap Cell" + std::to_string(index) + "\ntap Key" + std::to_string(wrong) +
                    "\nsaid\necho between\nsaid\necho end\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("said: Wrong number. 2 lives left.\nbetween\nend\n"), std::string::npos)
      << "said once, then nothing left to say: " << r.out;
}

TEST(Runner, TheViewportChoosesTheGameScreensLayoutAndTapsFollowIt) {
  CliRun r = runCli(
      "scene GameScene\n"
      "tree Key1\n"
      "viewport 360 780\n"
      "tree Key1\n"
      "viewport 844 390\n"
      "tap Cell40\n"
      "tree Cell40\n"
      "viewport 0 780\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("line 8: viewport: WIDTH and HEIGHT"), std::string::npos) << r.err;
  size_t reference = r.out.find("\"rect\":[116,257,200,146]");
  EXPECT_NE(reference, std::string::npos) << "without a viewport, a reference portrait screen's layout\n" << r.out;
  // The shorter side becomes 1080 and the longer one is scaled alike: 360 x 780 is multiplied by
  // 3, which gives 1080 x 2340.
  EXPECT_NE(r.out.find("viewport: portrait 1080x2340\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"rect\":[116,351.5,200,209]"), std::string::npos) << "two rows of wider keys\n" << r.out;
  // Here the height is the shorter side: 844 * 1080 / 390 is about 2337.2, shown as 2337.
  EXPECT_NE(r.out.find("viewport: landscape 2337x1080\n"), std::string::npos) << r.out;
  // Cell 40 is row 4, column 4 counted from 0, the centre of the grid. Its y of 540 is half of the
  // 1080 height.
  EXPECT_NE(r.out.find("\"name\":\"Cell40\",\"path\":\"Canvas/Board/Cell40\",\"active\":true,\"visible\":true,"
                       "\"rect\":[658.425,540,"),
            std::string::npos)
      << "the middle cell stands in the middle of the board at the left\n"
      << r.out;
  EXPECT_NE(r.out.find("\"color\":[1,1,1,1]"), std::string::npos) << "the tap found the cell where it now stands";
}

TEST(Runner, AScriptPlaysTheHelpersByName) {
  CliRun r = runCli(
      "scene MainMenu\n"
      "tap Easy\n"
      "board\n"
      "tap Hint\n"
      "tap Hint\n"
      "tap Hint\n"
      "board\n"
      "tap AutoNotes\n"
      "tap Undo\n"
      "board\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Three boards of nine rows: count the digits each shows.
  std::istringstream lines(r.out);
  std::vector<int> digits;
  int rows = 0, count = 0;
  for (std::string line; std::getline(lines, line);) {
    // Board rows are told from other output by their characters alone: at least 11 of them, all
    // digits, dots or spaces.
    if (line.size() < 11 || line.find_first_not_of("0123456789. ") != std::string::npos) continue;
    for (char c : line) count += c >= '1' && c <= '9';
    // Each ninth row closes a board and starts the count afresh, so rows 9, 18 and 27 give the
    // three totals compared below.
    if (++rows % 9 == 0) {
      digits.push_back(count);
      count = 0;
    }
  }
  ASSERT_EQ(digits.size(), 3u) << r.out;
  EXPECT_EQ(digits[1], digits[0] + 1) << "the third tap on Hint places one number";
  EXPECT_EQ(digits[2], digits[1]) << "auto-notes and its undo leave the numbers";
}
