// The saved-game file as players' phones hold it: its name, the writer's exact bytes and what
// the six readers make of every kind of line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/text/NumberText.h"
#include "save/SaveKit.h"

using savekit::SaveWorld;

namespace {

// Writes saved-game files, through the game's own writer or as raw bytes, and checks what the
// readers return for them. Most expectations go through readEverything, which packs the answers of
// all six readers into one string, so a line meant for one reader is also shown to leave the
// others alone. The fixture gives every test an empty data directory and counts storage changes.
// Only the tests that save need startClock first, because the writer takes the play time from the
// clock.
class ConfigFile : public SaveWorld {};

// Every reader's answer on one line, so that one table row checks all six against one file.
// Number rows are shown up to their last non-zero value.
std::string readEverything() {
  // Takes the end as a parameter so that number rows can be cut short while note lists are joined
  // whole.
  auto joined = [](const std::vector<int>& v, size_t end) {
    std::string s;
    for (size_t i = 0; i < end; ++i) {
      if (i > 0) s += ',';
      s += std::to_string(v[i]);
    }
    return s;
  };
  auto row = [&](const std::shared_ptr<std::vector<int>>& v) {
    // Trimming the trailing zeros below would hide a row of the wrong length, so the size is
    // checked first. A file without number rows still has to give 81 zeros, which then print as
    // nothing after "u=" or "s=".
    if (!v || v->size() != 81) return std::string("!not 81");
    size_t end = v->size();
    while (end > 0 && (*v)[end - 1] == 0) --end;
    return joined(*v, end);
  };
  std::string s = "t=" + engine::formatFloat(Config::readGamTime()) + " l=[" + Config::readBoardLevel() +
                  "] i=" + std::to_string(Config::readGameBoardLevel()) + " e=" + std::to_string(Config::errorNumber());
  const auto grid = Config::readGridData();
  s += " u=" + row(grid.unsolved_data) + " s=" + row(grid.solved_data) + " n=";
  for (const auto& [square, notes] : Config::getGridNotes()) {
    s += std::to_string(square) + ":" + joined(notes, notes.size()) + ";";
  }
  return s;
}

std::string repeat(const std::string& piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

}  // namespace

TEST_F(ConfigFile, WorkedExampleIsWrittenAndReadBackByteForByte) {
  startClock(754.2813f);
  // Taken after startClock, so that only changes made by the save itself are counted.
  const int before = storage_changes_;
  Config::saveBoardData(savekit::exampleBoard(), "Easy", 0, 1, savekit::exampleNotes());

  const std::string written = slurp(file());
  EXPECT_EQ(written.size(), 437u);
  EXPECT_EQ(written, savekit::kExampleFile);
  // No temporary file may stay behind next to the finished one, and the save reports exactly one
  // storage change.
  EXPECT_FALSE(exists(file() + ".tmp"));
  EXPECT_EQ(storage_changes_, before + 1);
  EXPECT_TRUE(engine::Log::lines().empty());

  EXPECT_EQ(Config::readGamTime(), 754.2813f);
  EXPECT_EQ(Config::readBoardLevel(), "Easy");
  EXPECT_EQ(Config::errorNumber(), 1);
  EXPECT_EQ(Config::readGameBoardLevel(), 0);
  const auto grid = Config::readGridData();
  EXPECT_EQ(*grid.unsolved_data, savekit::digits(savekit::kExampleCurrent));
  EXPECT_EQ(*grid.solved_data, savekit::digits(savekit::kExampleSolution));
  EXPECT_EQ(Config::getGridNotes(), (Config::SquareNotes{{4, {6, 7}}, {80, {5, 9}}}));
  EXPECT_EQ(Config::validateDataFile(), std::nullopt);

  // Saving again replaces the whole content; a game with no notes is six lines.
  Clock::instance->delta_time = 60;
  // The first save had eight lines, two of them notes. Six line ends now show that nothing of the
  // longer content is left after the shorter one.
  Config::saveBoardData(savekit::exampleBoard(), "Easy", 0, 1, {});
  const std::string again = slurp(file());
  EXPECT_EQ(again.substr(0, 9), "#time:60\n");
  EXPECT_EQ(std::count(again.begin(), again.end(), '\n'), 6);
}

TEST_F(ConfigFile, ReadersTable) {
  // These are the answers for missing keys: -1 for the time and the puzzle index, an empty level,
  // no errors and no numbers or notes. The -1 keeps a missing time or index apart from one that is
  // present but unreadable, which gives 0.
  const std::string none = "t=-1 l=[] i=-1 e=0 u= s= n=";
  // Each row pairs the file's content with the combined answer. In the row with two unsolved
  // lines, "1,,x,2, 3 " yields 1, 2 and 3, and the 5 of the later line goes into the fourth cell,
  // not the first. In the notes row the unreadable square "y" becomes 0, and the two lines for
  // square 4 stay separate entries in file order.
  struct Case {
    const char* what;
    bool present;
    std::string content;
    std::string expected;
  } cases[] = {
      {"no file at all", false, "", none},
      {"an empty file", true, "", none},
      {"only empty lines and other keys", true, "\n\n#other:1\nnot a key line\n", none},
      {"a time key without its value reads 0", true, "#time:\n", "t=0 l=[] i=-1 e=0 u= s= n="},
      {"a key line without any \":\"", true, "#time\n#errors\n", "t=0 l=[] i=-1 e=0 u= s= n="},
      {"the last of two time lines counts", true, "#time:5\n#time:83.51\n", "t=83.51 l=[] i=-1 e=0 u= s= n="},
      {"keys are compared exactly", true, "#Time:5\n# time:6\n#time :7\n #time:8\n#level :Easy\n", none},
      {"the level is taken unchanged", true, "#level: \n", "t=-1 l=[ ] i=-1 e=0 u= s= n="},
      {"fields split at every \":\"", true, "#time:1:2\n#level:Easy:Hard\n#errors:2:9\n",
       "t=1 l=[Easy] i=-1 e=2 u= s= n="},
      {"integers: white space and a sign, nothing else", true, "#board_index: +7 \n#errors:-2\n",
       "t=-1 l=[] i=7 e=-2 u= s= n="},
      {"an integer that does not read gives 0", true, "#board_index:1.5\n#errors:99999999999\n",
       "t=-1 l=[] i=0 e=0 u= s= n="},
      {"a time that does not read gives 0", true, "#time:soon\n", "t=0 l=[] i=-1 e=0 u= s= n="},
      {"exponent times", true, "#time:1E+07\n", "t=1E+07 l=[] i=-1 e=0 u= s= n="},
      {"LF, CR and CRLF all end lines", true, "#time:1\r#level:Easy\r\n#errors:2\n#board_index:3",
       "t=1 l=[Easy] i=3 e=2 u= s= n="},
      {"a CRLF is one line end, not an empty line between", true, "#level:Hard\r\n\r\n#errors:1\r\n",
       "t=-1 l=[Hard] i=-1 e=1 u= s= n="},
      {"a byte-order mark at the start is honoured", true, "\xEF\xBB\xBF#time:3\n", "t=3 l=[] i=-1 e=0 u= s= n="},
      {"a byte-order mark later is part of the key", true, "#level:Easy\n\xEF\xBB\xBF#time:3\n",
       "t=-1 l=[Easy] i=-1 e=0 u= s= n="},
      {"fewer than 81 numbers leave the rest 0", true, "#unsolved:1,2,3,\n#solved:9,\n",
       "t=-1 l=[] i=-1 e=0 u=1,2,3 s=9 n="},
      {"pieces that do not read are skipped; fill runs on across lines", true,
       "#unsolved:1,,x,2, 3 \n#solved:4,\n#unsolved:5,\n", "t=-1 l=[] i=-1 e=0 u=1,2,3,5 s=4 n="},
      {"values beyond the 81st have nowhere to go", true, "#solved:" + repeat("7,", 90) + "\n",
       "t=-1 l=[] i=-1 e=0 u= s=" + repeat("7,", 80) + "7 n="},
      {"notes: values below 1 and pieces that do not read are dropped", true,
       "#square_note:4:6,0,x,-3,7,\n#square_note:y:5,\n#square_note:4:9\n#square_note:12\n",
       "t=-1 l=[] i=-1 e=0 u= s= n=4:6,7;0:5;4:9;12:;"},
      {"notes with an empty list", true, "#square_note:30:\n", "t=-1 l=[] i=-1 e=0 u= s= n=30:;"},
      {"a line order other than the writer's", true,
       "#square_note:80:5,9,\n#board_index:0\n#errors:1\n#level:Easy\n#time:754.2813\n",
       "t=754.2813 l=[Easy] i=0 e=1 u= s= n=80:5,9;"},
  };
  for (const Case& c : cases) {
    // Removed before each case so that a row without a file cannot be answered from the content of
    // the row before.
    std::filesystem::remove(file());
    if (c.present) put(file(), c.content);
    EXPECT_EQ(readEverything(), c.expected) << c.what;
  }
}

TEST_F(ConfigFile, TheFileIsNamedEscapedBackslashBoardDataIni) {
  EXPECT_EQ(Config::dataFilePath(), dir_.string() + "/%5Cboard_data.ini");
  // Two decoys with the plain and the unescaped name hold a complete game. The readers must not
  // find either; only the name with the backslash written as %5C counts.
  put((dir_ / "board_data.ini").string(), savekit::kExampleFile);
  put((dir_ / "\\board_data.ini").string(), savekit::kExampleFile);
  EXPECT_FALSE(Config::gameDataFileExist());
  EXPECT_EQ(Config::readBoardLevel(), "");
  put(file(), savekit::kExampleFile);
  EXPECT_TRUE(Config::gameDataFileExist());

  // Built once: a later data directory does not move the file within this run.
  engine.setPersistentDataPath("/elsewhere");
  // The path was already built by the first call in this test, so the new directory has no effect
  // until resetPathForTests.
  EXPECT_EQ(Config::dataFilePath(), file());
  EXPECT_EQ(Config::readBoardLevel(), "Easy");
}

TEST_F(ConfigFile, ADataDirectoryWithASpaceOrAPerCentSignKeepsItsNameAndTheGame) {
  // Only the file's own name is escaped: the directory the platform gave is the one used.
  const std::string odd = dir_.string() + "/my games 100%";
  std::filesystem::create_directories(odd);
  engine.setPersistentDataPath(odd);
  Config::resetPathForTests();
  EXPECT_EQ(Config::dataFilePath(), odd + "/%5Cboard_data.ini");
  startClock(754.2813f);
  Config::saveBoardData(savekit::exampleBoard(), "Easy", 0, 1, savekit::exampleNotes());
  EXPECT_EQ(slurp(odd + "/%5Cboard_data.ini"), savekit::kExampleFile);
  EXPECT_TRUE(Config::gameDataFileExist());
  EXPECT_EQ(Config::readGamTime(), 754.2813f);
  EXPECT_EQ(Config::validateDataFile(), std::nullopt);
  engine.setPersistentDataPath(dir_.string() + "/");
  // Without this reset the path built for the odd directory would still be returned. The directory
  // now ends in a slash, and the expected path shows that no second one is added.
  Config::resetPathForTests();
  EXPECT_EQ(Config::dataFilePath(), dir_.string() + "/%5Cboard_data.ini");
}

TEST_F(ConfigFile, DeleteRemovesTheFileAndAMissingFileIsNoError) {
  put(file(), savekit::kExampleFile);
  Config::deleteDataFile();
  EXPECT_FALSE(exists(file()));
  EXPECT_FALSE(Config::gameDataFileExist());
  Config::deleteDataFile();
  EXPECT_TRUE(engine::Log::lines().empty());
  // Both deletions report a storage change, even the one that found no file. put writes straight
  // to disk and does not count.
  EXPECT_EQ(storage_changes_, 2);
}
