// The headless runner as scripts drive it: every command, and bad lines reported without harm.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct CliRun {
  int status;
  std::string out, err;
};

CliRun runCli(const std::string& script, const std::string& args = "") {
  auto dir = std::filesystem::temp_directory_path() / ("sudoku-cli-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "script.txt") << script;
  std::string cmd = std::string(SUDOKU_CLI) + " --data-dir " + (dir / "data").string() + " --seed 7 " + args + " " +
                    (dir / "script.txt").string() + " 2>" + (dir / "err.txt").string();
  CliRun r;
  FILE* pipe = popen(cmd.c_str(), "r");
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) r.out.append(buf, n);
  r.status = WEXITSTATUS(pclose(pipe));
  std::ifstream err(dir / "err.txt");
  r.err.assign(std::istreambuf_iterator<char>(err), {});
  std::filesystem::remove_all(dir);
  return r;
}

}  // namespace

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

TEST(Runner, WrongCommandLinesGetAClearMessage) {
  CliRun r = runCli("", "--frobnicate");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("unknown option \"--frobnicate\""), std::string::npos);
}
