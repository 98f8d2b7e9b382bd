// The front ends know no game by name: what they start, fetch ahead or ask for comes from the
// scene data (registerScene's needs, setFirstScene), so a front-end file names no scene, class or
// object of the game. An #include names a header of the floor below, which is allowed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Scenes, the game's classes and singletons, and object names the scene data gives.
const std::vector<std::string> kGameNames = {
    "MainMenu",    "GameScene", "PuzzleEntry",   "PlayHelp",       "GridSquare",   "Grid",
    "Lives",       "Clock",     "GameSettings",  "GameEvents",     "AudioManager", "SudokuData",
    "Config",      "Stats",     "Announcer",     "PlayerSettings", "NumberButton", "EnteredPuzzle",
    "MenuButtons", "WinSound",  "StatsRecorder", "SavedGameCheck",
};

bool isWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Lines of `text` that hold `name` as a whole word, outside #include lines.
std::vector<int> linesNaming(const std::string& text, const std::string& name) {
  std::vector<int> found;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.rfind("#include", 0) == 0) continue;
    for (size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
      const bool before = at > 0 && isWordChar(line[at - 1]);
      const bool after = at + name.size() < line.size() && isWordChar(line[at + name.size()]);
      if (!before && !after) {
        found.push_back(number);
        break;
      }
    }
  }
  return found;
}

TEST(FrontEndNames, TheWordMatchIsWholeWordsOutsideIncludes) {
  struct Case {
    std::string text;
    std::vector<int> lines;
  };
  const std::vector<Case> cases = {
      {"load('GameScene')", {1}},
      {"GameScenes GameSceneX myGameScene", {}},
      {"#include \"scenes/GameScene.h\"\nif (a === 'GameScene') go();", {2}},
      {"x\nGameScene::f();\n", {2}},
  };
  for (const Case& c : cases) EXPECT_EQ(linesNaming(c.text, "GameScene"), c.lines) << c.text;
}

TEST(FrontEndNames, NoFrontEndFileNamesAGameSceneClassOrObject) {
  const std::filesystem::path root = std::filesystem::path(SUDOKU_SOURCE_DIR) / "platform";
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h" && ext != ".js" && ext != ".mjs") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    ++files;
    for (const std::string& name : kGameNames) {
      const std::vector<int> lines = linesNaming(text.str(), name);
      EXPECT_TRUE(lines.empty()) << std::filesystem::relative(entry.path(), root).string() << ":" << lines.front()
                                 << " names " << name;
    }
  }
  EXPECT_GT(files, 10) << "the front ends' files were not found under " << root;
}

// A front end meets the game in one small header (and the keyboard map the page and the runner
// share): the date, a link and the bank's text go through it, never through the game's own parts.
// The hint module beside the page is the technique code's own front end, and is left out.
TEST(FrontEndNames, AFrontEndIncludesOnlyTheGamesOneHeader) {
  const std::vector<std::string> kGameFolders = {"game/",     "puzzles/", "board/", "save/",  "rules/",
                                                 "controls/", "screens/", "help/",  "scenes/"};
  const std::vector<std::string> kAllowed = {"scenes/GameScenes.h", "scenes/access/KeyShortcuts.h"};
  const std::filesystem::path root = std::filesystem::path(SUDOKU_SOURCE_DIR) / "platform";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h") || relative.rfind("web/hints/", 0) == 0) continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (line.rfind("#include \"", 0) != 0) continue;
      const std::string header = line.substr(10, line.find('"', 10) - 10);
      bool game = false;
      for (const std::string& folder : kGameFolders) game = game || header.rfind(folder, 0) == 0;
      const bool allowed = std::find(kAllowed.begin(), kAllowed.end(), header) != kAllowed.end();
      EXPECT_TRUE(!game || allowed) << relative << ":" << number << " includes " << header;
    }
  }
}

}  // namespace
