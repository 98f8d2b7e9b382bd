// sudoku-cli: the game without a screen, driven by a script (see Runner.h for the commands).
//
//   sudoku-cli [--data-dir DIR] [--seed N] [--date YYYY-MM-DD] [--puzzle STRING] [SCRIPT]
//                                                     run SCRIPT, or standard input
//   sudoku-cli --bank                                 print every built-in puzzle, one a line
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "DemoScene.h"
#include "HeadlessHost.h"
#include "Runner.h"
#include "ShownText.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "scenes/GameScenes.h"

namespace {

// Goes to standard output when asked for with --help, and to standard error after a bad argument.
const char* kUsage =
    "usage: sudoku-cli [--data-dir DIR] [--seed N] [--date YYYY-MM-DD] [--puzzle STRING] [SCRIPT]\n"
    "       sudoku-cli --bank\n"
    "Runs the game headless, reading commands from SCRIPT or standard input.\n"
    "--date fixes the day whose daily puzzle the game deals (else the local date).\n"
    "--puzzle opens the 81-character puzzle as a link would, when the main menu starts.\n";

// A variable that is set but empty counts as unset; otherwise an empty HOME would give
// "/.local/share/sudoku", at the root of the file system.
std::string defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/sudoku";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/sudoku";
  return ".";
}

}  // namespace

// Exits with 0 when the run counts nothing bad, 1 when it does, and 2 when an argument, the data
// directory or the script file cannot be used. Arguments take effect from left to right, so --help
// or --bank ends the program before later ones are looked at.
int main(int argc, char** argv) {
  std::string dataDir, script;
  // Kept apart from the number because 0 is a valid seed.
  bool seeded = false;
  unsigned long long seed = 0;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--bank") {
      std::cout << puzzleBankText();
      return 0;
    } else if (arg == "--data-dir" && i + 1 < argc) {
      // An option given last, without its value, fails the i + 1 < argc test and is reported below
      // as unknown.
      dataDir = argv[++i];
    } else if (arg == "--seed" && i + 1 < argc) {
      char* end = nullptr;
      // strtoull reports overflow through errno but leaves it alone on success, so an older error
      // would make a good seed look bad.
      errno = 0;
      seed = std::strtoull(argv[++i], &end, 10);
      // strtoull takes "-1" (and leading spaces) and wraps it round; a seed is plain digits.
      if (errno != 0 || end == argv[i] || *end != '\0' || !std::isdigit(static_cast<unsigned char>(argv[i][0]))) {
        std::cerr << "sudoku-cli: --seed needs a whole number, not \"" << headless::shownText(argv[i]) << "\"\n"
                  << kUsage;
        return 2;
      }
      seeded = true;
    } else if (arg == "--date" && i + 1 < argc) {
      if (!fixGameDate(argv[++i])) {
        std::cerr << "sudoku-cli: --date needs a day as YYYY-MM-DD, not \"" << headless::shownText(argv[i]) << "\"\n"
                  << kUsage;
        return 2;
      }
    } else if (arg == "--puzzle" && i + 1 < argc) {
      openPuzzleLink(argv[++i]);
    } else if (!arg.empty() && arg[0] == '-') {
      std::cerr << "sudoku-cli: unknown option \"" << headless::shownText(arg) << "\"\n" << kUsage;
      return 2;
    } else if (script.empty()) {
      // An empty argument also lands here and leaves script empty, which still means standard
      // input.
      script = arg;
    } else {
      std::cerr << "sudoku-cli: only one SCRIPT, got \"" << headless::shownText(script) << "\" and \""
                << headless::shownText(arg) << "\"\n"
                << kUsage;
      return 2;
    }
  }

  if (dataDir.empty()) dataDir = defaultDataDir();
  std::error_code ec;
  // Makes missing parents too, and a directory that already exists is no error. With ec a failure
  // is reported below instead of thrown.
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    std::cerr << "sudoku-cli: cannot use data directory \"" << dataDir << "\": " << ec.message() << "\n";
    return 2;
  }

  // Host, engine and runner are destroyed in reverse order, so each outlives what was built on it.
  headless::HeadlessHost host;
  engine::Engine engine(host);
  engine.setPersistentDataPath(dataDir);
  engine.journal().setEnabled(false);  // nothing mirrors the scene here: keep no change journal
  if (seeded) engine.seedRandom(seed);
  headless::registerDemoScene(engine);
  registerGameScenes(engine);

  headless::Runner runner(engine, std::cout, std::cerr);
  int bad = 0;
  if (script.empty()) {
    bad = runner.runAll(std::cin);
  } else {
    std::ifstream in(script);
    if (!in) {
      std::cerr << "sudoku-cli: cannot open script \"" << script << "\": " << std::strerror(errno) << "\n";
      return 2;
    }
    bad = runner.runAll(in);
  }
  // The count itself is not returned: POSIX keeps only the low eight bits of an exit status, so
  // 256 would read as success.
  return bad == 0 ? 0 : 1;
}
