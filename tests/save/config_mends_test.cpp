// What keeps a player's saved game safe: a save that is killed half-way, a phone that writes
// "," for the decimal point, damaged files, and saves that cannot be written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/text/NumberText.h"
#include "puzzles/SudokuData.h"
#include "save/SaveKit.h"

using savekit::kExampleFile;
using savekit::SaveWorld;

namespace {

// `text` with the line of `key` replaced by `line` (without its line end); an empty `line` drops it.
std::string replaceLine(std::string text, const std::string& key, const std::string& line) {
  // The colon keeps a key from matching a longer one: "#square_note:4" is looked up as
  // "#square_note:4:" and passes by square 40. Only the first match is replaced. A key that `text`
  // does not hold gives npos, and replace() then throws std::out_of_range, so a mistyped key fails
  // its test rather than leaving the text unchanged.
  const size_t at = text.find(key + ":");
  const size_t end = text.find('\n', at);
  // The + 1 takes the old line end along, so a dropped line leaves no blank line behind.
  text.replace(at, end - at + 1, line.empty() ? "" : line + "\n");
  return text;
}

// `replaceLine` works on its own copy, so kExampleFile stays whole for the next case.
std::string exampleWith(const std::string& key, const std::string& line) {
  return replaceLine(kExampleFile, key, line);
}

std::string row(const std::string& digits) { return savekit::commaRow(digits); }

}  // namespace

class ConfigMends : public SaveWorld {
 protected:
  // The files moved aside with a time in their names, oldest first.
  std::vector<std::string> asideFiles() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      // rfind() at position 0 is a starts-with test. The dash after "bad" leaves out a plain
      // ".bad" file, which one test puts beside the saved game to see that it is left alone.
      if (entry.path().filename().string().rfind("%5Cboard_data.ini.bad-", 0) == 0)
        found.push_back(entry.path().string());
    }
    // A directory is listed in no particular order. The times in the names run from year to second
    // at a fixed width, so sorting them as text sorts them by time.
    std::sort(found.begin(), found.end());
    return found;
  }
  // Answers an empty string when nothing was moved aside, since back() must not be called on an
  // empty vector.
  std::string newestAside() const {
    const auto found = asideFiles();
    return found.empty() ? std::string() : found.back();
  }
};

namespace {

// Looks through the lines logged since the last Log::clear(). A test clears the log before the
// action it checks, or a line from an earlier action could answer for it.
bool hasLogLine(const std::string& part) {
  for (const auto& line : engine::Log::lines()) {
    if (line.text.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

// A forked child saves two games in turn without end, and the parent stops it with SIGKILL, which
// a process cannot catch or delay. After each round the file must equal one of the two complete
// texts byte for byte; a cut, mixed or missing file fails.
TEST_F(ConfigMends, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
  startClock(754.2813f);
  // Two games of very different lengths, so that a file cut anywhere shows.
  Config::GridNotes full;
  for (int i = 0; i < 81; ++i) {
    // Keys run from "square_note:0" to "square_note:80" with nine notes each, which makes this
    // save much longer than the example.
    full.emplace_back("square_note:" + std::to_string(i),
                      std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"});
  }
  const auto board = savekit::exampleBoard();
  Config::saveBoardData(board, "Easy", 0, 2, full);
  const std::string long_file = slurp(file());
  Config::saveBoardData(board, "Easy", 0, 1, savekit::exampleNotes());
  // The rounds compare with kExampleFile itself, so the short save must match it exactly. It also
  // leaves a complete file in place before the first kill.
  ASSERT_EQ(slurp(file()), kExampleFile);

  // A fixed seed repeats the same delays in every run, though where each kill lands still depends
  // on scheduling and the disk.
  std::mt19937 random(20240605);
  int long_seen = 0, short_seen = 0;
  for (int round = 0; round < 120; ++round) {
    // The child tells each finished save down a pipe; the kill comes once it has finished a
    // few (however slow the disk is today), at a random moment of the saves that follow.
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    // The child starts with a copy of the clock, the path and both games, so it saves to the very
    // file the parent reads.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(done[0]);
      // This loop must not end by itself: a child that left it would run the rest of the test as a
      // second process, along with the fixture's clean-up. It stops by the kill or by _exit(),
      // which skips destructors and exit handlers.
      for (int k = 0;; ++k) {
        if (k % 2 == 0) {
          Config::saveBoardData(board, "Easy", 0, 2, full);
        } else {
          Config::saveBoardData(board, "Easy", 0, 1, savekit::exampleNotes());
        }
        if (::write(done[1], "s", 1) != 1) ::_exit(1);
      }
    }
    ::close(done[1]);
    // Rounds wait for 1, 2 or 3 saves in turn, so the last one reported is the long, the short,
    // then the long game. The parent has closed its own write end by now; were it open, read()
    // would block for ever on a dead child instead of returning 0.
    for (int saves = 0, wanted = 1 + round % 3; saves < wanted;) {
      char c;
      ASSERT_EQ(::read(done[0], &c, 1), 1) << "the saving child stopped";
      ++saves;
    }
    // Waits 0 to 1999 microseconds.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
    ::kill(child, SIGKILL);
    // waitpid() returns once the child is gone, so nothing can change the file while it is read
    // below. It also clears away the dead process, which would otherwise pile up over 120 rounds.
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(done[0]);
    const std::string now = slurp(file());
    ASSERT_TRUE(now == kExampleFile || now == long_file) << "round " << round << ": " << now.size() << " bytes";
    (now == long_file ? long_seen : short_seen)++;
  }
  // Both files turned up: the kills landed all through the saving.
  EXPECT_GT(long_seen, 0);
  EXPECT_GT(short_seen, 0);
  // A temporary file left by a kill is no trouble for the next save, nor for the readers.
  Config::saveBoardData(board, "Easy", 0, 1, savekit::exampleNotes());
  EXPECT_EQ(slurp(file()), kExampleFile);
  EXPECT_EQ(Config::validateDataFile(), std::nullopt);
}

TEST_F(ConfigMends, TheTimeIsWrittenWithADotWhateverTheNumberFormatAndReadInEitherForm) {
  const engine::NumberFormat comma{',', '.'}, dot{'.', ','};
  engine::setCurrentNumberFormat(comma);
  startClock(754.2813f);
  // Shows that the comma format is really in force; otherwise the dot found in the file would
  // prove nothing.
  ASSERT_EQ(Clock::getCurrentTime(), "754,2813");
  Config::saveBoardData(savekit::exampleBoard(), "Easy", 0, 1, savekit::exampleNotes());
  EXPECT_EQ(slurp(file()), kExampleFile);

  struct Case {
    const char* time_line;
    float seconds;
  } cases[] = {
      {"#time:754.2813", 754.2813f},  // this game, anywhere
      {"#time:754,2813", 754.2813f},  // an earlier game on a phone that writes ","
      {"#time:60", 60.0f},           {"#time:1E+07", 1e7f}, {"#time:1,5E+07", 1.5e7f},
  };
  // Each line is read under both formats, so its meaning may not depend on the phone: "1,5E+07" is
  // 15,000,000 even where the dot is the decimal separator.
  for (const auto& format : {comma, dot}) {
    engine::setCurrentNumberFormat(format);
    for (const Case& c : cases) {
      put(file(), exampleWith("#time", c.time_line));
      // Compared without a tolerance, so the text has to come back as the very same float.
      EXPECT_EQ(Config::readGamTime(), c.seconds) << c.time_line << " with \"" << format.decimal_separator << "\"";
      EXPECT_EQ(Config::validateDataFile(), std::nullopt) << c.time_line;
    }
  }
}

TEST_F(ConfigMends, OnlyAFileThatWouldHarmTheGameIsRefusedAndItIsKeptAside) {
  std::string zero_solution(81, '0');
  struct Case {
    const char* what;
    std::string content;
    const char* reason;
  } cases[] = {
      // Bytes that are not text, in lines the game reads.
      {"binary in the numbers",
       exampleWith("#unsolved", "#unsolved:" +
                                    std::string("\x7F"
                                                "ELF\x02\x01\x01\0\0\0",
                                                10) +
                                    row(savekit::kExampleCurrent)),
       "not UTF-8 text"},
      {"not text", kExampleFile + "#level:\xFF\xFE\n", "not UTF-8 text"},
      {"a zero byte", exampleWith("#level", std::string("#level:Ea\0sy", 12)), "not UTF-8 text"},
      {"empty", "", "it is empty"},
      {"only line ends", "\n\r\n", "it is empty"},
      // Every leave writes the game back under its level and index: progress could never be kept.
      {"a level that is no key", exampleWith("#level", "#level:easy"), "level \"easy\" is no level"},
      {"no level", exampleWith("#level", ""), "level \"\" is no level"},
      {"a board index past the level", exampleWith("#board_index", "#board_index:50"),
       "board index 50 is outside level \"Easy\" (0 to 49)"},
      {"a negative board index", exampleWith("#board_index", "#board_index:-1"), "board index -1 is outside"},
      {"no board index", exampleWith("#board_index", ""), "board index -1 is outside"},
      {"a huge board index", exampleWith("#board_index", "#board_index:2147483647"), "board index 2147483647"},
      // Numbers no cell can show, solutions no entry can match (the game could never be won).
      {"a huge current number",
       exampleWith("#unsolved", "#unsolved:2147483647," + row(savekit::kExampleCurrent.substr(1))),
       "square 0 holds 2147483647"},
      {"a negative current number", exampleWith("#unsolved", "#unsolved:-2," + row(savekit::kExampleCurrent.substr(1))),
       "square 0 holds -2"},
      {"an all-zero solution", exampleWith("#solved", "#solved:" + row(zero_solution)),
       "solution of square 0 is 0, which no entry can match"},
      {"no solution line", exampleWith("#solved", ""), "solution of square 0 is 0"},
      {"a solution of 80 numbers", exampleWith("#solved", "#solved:" + row(savekit::kExampleSolution.substr(1))),
       "solution of square 80 is 0"},
      {"a solution number above 9", exampleWith("#solved", "#solved:12," + row(savekit::kExampleSolution.substr(1))),
       "solution of square 0 is 12"},
      // The restore ends at the first notes of a square that is no cell.
      {"notes of square 81", kExampleFile + "#square_note:81:5,\n", "square 81, which is no cell"},
      {"notes of square -1", kExampleFile + "#square_note:-1:5,\n", "square -1, which is no cell"},
      {"a negative count of wrong entries", exampleWith("#errors", "#errors:-1"), "wrong entries -1 is below 0"},
      {"a time the clock cannot show", exampleWith("#time", "#time:1E+30"), "longer than the clock can show"},
      // A won game is finished: a full board can be neither won again nor lost.
      {"a complete board", exampleWith("#unsolved", "#unsolved:" + row(savekit::kExampleSolution)),
       "board is complete"},
  };
  for (const Case& c : cases) {
    put(file(), c.content);
    const std::optional<std::string> why = Config::validateDataFile();
    ASSERT_TRUE(why.has_value()) << c.what;
    EXPECT_NE(why->find(c.reason), std::string::npos) << c.what << ": " << *why;
  }

  // Moved aside under a name with the time, each one kept: the newest five at least.
  std::filesystem::remove(file());
  put(file() + ".bad", "from an earlier version");
  for (size_t i = 0; i < 7; ++i) {
    const Case& c = cases[i];
    put(file(), c.content);
    engine::Log::clear();
    Config::moveDataFileAside(*Config::validateDataFile());
    EXPECT_FALSE(Config::gameDataFileExist()) << c.what;
    const std::string kept = newestAside();
    EXPECT_EQ(slurp(kept), c.content) << c.what;
    ASSERT_FALSE(engine::Log::lines().empty());
    const std::string& line = engine::Log::lines()[0].text;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    EXPECT_NE(line.find("it is kept as \"" + kept + "\""), std::string::npos) << line;
  }
  EXPECT_EQ(asideFiles().size(), static_cast<size_t>(Config::kKeptAside));
  EXPECT_TRUE(hasLogLine("Removed \"")) << "the log tells which old copy made room";
  EXPECT_EQ(slurp(file() + ".bad"), "from an earlier version");
  EXPECT_EQ(Config::validateDataFile(), "there is no saved game");
  engine::Log::clear();
  Config::moveDataFileAside("nothing to move");
  EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(ConfigMends, ReadableButOddFilesAreGamesAndReadAsTheirLinesSay) {
  std::string other_solution = savekit::kExampleSolution;
  std::swap(other_solution[0], other_solution[1]);
  struct Case {
    const char* what;
    std::string content;
    int errors;
    float time;
    int last_current;  // the current number of square 80
  } cases[] = {
      {"no errors line", exampleWith("#errors", ""), 0, 754.2813f, 0},
      {"errors written as 1.0", exampleWith("#errors", "#errors:1.0"), 0, 754.2813f, 0},
      {"more wrong entries than lives", exampleWith("#errors", "#errors:7"), 7, 754.2813f, 0},
      {"80 current numbers", exampleWith("#unsolved", "#unsolved:" + row(savekit::kExampleCurrent.substr(0, 80))), 1,
       754.2813f, 0},
      {"82 current numbers", exampleWith("#unsolved", "#unsolved:" + row(savekit::kExampleCurrent + "5")), 1, 754.2813f,
       0},
      {"a current number too large to read",
       exampleWith("#unsolved", "#unsolved:" + row(savekit::kExampleCurrent.substr(0, 80)) + "99999999999,"), 1,
       754.2813f, 0},
      {"a note 10", kExampleFile + "#square_note:7:10,\n", 1, 754.2813f, 0},
      {"a solution other than the table's", exampleWith("#solved", "#solved:" + row(other_solution)), 1, 754.2813f, 0},
      {"a time with a decimal comma", exampleWith("#time", "#time:754,2813"), 1, 754.2813f, 0},
      {"no time line", exampleWith("#time", ""), 1, -1.0f, 0},
      {"a time that is no number", exampleWith("#time", "#time:soon"), 1, 0.0f, 0},
      {"a key line without a value", exampleWith("#time", "#time"), 1, 0.0f, 0},
      {"a notes line without its notes", kExampleFile + "#square_note:4\n", 1, 754.2813f, 0},
      {"lines in another order, with others between", "#comment:hi\n" + exampleWith("#time", "") + "#time:60\n", 1,
       60.0f, 0},
      // A line the game never reads may hold anything.
      {"an ignored line of bytes that are not text", kExampleFile + "#comment:\xFF\xFE\xC0\xAF\n", 1, 754.2813f, 0},
      {"an ignored line with a NUL", std::string("#note:a\0b\n", 10) + kExampleFile, 1, 754.2813f, 0},
      {"an ignored binary line first",
       std::string("\x7F"
                   "ELF\x02\x01\x01\0\0\0\n",
                   11) +
           kExampleFile,
       1, 754.2813f, 0},
  };
  for (const Case& c : cases) {
    put(file(), c.content);
    EXPECT_EQ(Config::validateDataFile(), std::nullopt) << c.what;
    EXPECT_EQ(Config::errorNumber(), c.errors) << c.what;
    EXPECT_EQ(Config::readGamTime(), c.time) << c.what;
    EXPECT_EQ(Config::readGridData().unsolved_data->at(80), c.last_current) << c.what;
    EXPECT_EQ(Config::readBoardLevel(), "Easy") << c.what;
  }
}

TEST_F(ConfigMends, EveryGameThisGameWritesReadsAsASavedGame) {
  const std::string crlf = [] {
    std::string s;
    for (char c : kExampleFile) c == '\n' ? s += "\r\n" : s += c;
    return s;
  }();
  for (const std::string& content :
       {kExampleFile, exampleWith("#errors", "#errors:3"), exampleWith("#errors", "#errors:0"),
        exampleWith("#square_note:4", ""), crlf, "\xEF\xBB\xBF" + kExampleFile}) {
    put(file(), content);
    EXPECT_EQ(Config::validateDataFile(), std::nullopt) << content;
  }
}

TEST_F(ConfigMends, TheLiveBankIsTheOneThatCounts) {
  // A bank with one more level than the built-in tables: a game of it fits only this bank.
  engine.registerScene("Bank", [] { engine::Object::create("SudokuData").add<SudokuData>(); });
  engine.loadScene("Bank");
  engine.runFrame(0.016f);
  ASSERT_TRUE(SudokuData::Instance);
  const auto easy = SudokuData::Instance->sudoku_game.at("Easy");
  // The new level holds a single board, so 0, the example's index, is the only one that fits it.
  SudokuData::Instance->sudoku_game.add("Practice", {easy[3]});
  put(file(), exampleWith("#level", "#level:Practice"));
  EXPECT_EQ(Config::validateDataFile(), std::nullopt);
  put(file(), replaceLine(exampleWith("#level", "#level:Practice"), "#board_index", "#board_index:1"));
  EXPECT_EQ(Config::validateDataFile(), "the board index 1 is outside level \"Practice\" (0 to 0)");
  put(file(), exampleWith("#level", "#level:Practice"));

  // Without a live bank the built-in tables decide, and they have no "Practice": the file accepted
  // above is now refused.
  engine::Object::remove(*SudokuData::Instance);
  engine.runFrame(0.016f);
  EXPECT_EQ(Config::validateDataFile(), "the level \"Practice\" is no level of the game");
}

TEST_F(ConfigMends, AnUnreadableFileIsToldAsSuch) {
  // Permission bits do not stop the superuser, so the chmod below would have no effect.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
  put(file(), kExampleFile);
  ::chmod(file().c_str(), 0);
  const auto why = Config::validateDataFile();
  ASSERT_TRUE(why.has_value());
  EXPECT_NE(why->find("cannot be read"), std::string::npos) << *why;
  // The readers see no lines rather than failing.
  EXPECT_EQ(Config::readGamTime(), -1);
}

TEST_F(ConfigMends, ASaveThatCannotBeWrittenIsLoggedAndKeepsTheEarlierFile) {
  startClock(754.2813f);
  Config::saveBoardData(savekit::exampleBoard(), "Easy", 0, 1, savekit::exampleNotes());
  // The store refuses the write (a full disk, say).
  auto store = std::make_shared<savekit::WatchedStore>();
  store->unwritable.insert("%5Cboard_data.ini");
  host.setFileStore(store);
  engine::Log::clear();
  Clock::instance->delta_time = 900;
  Config::saveBoardData(savekit::exampleBoard(), "Easy", 0, 2, {});
  EXPECT_EQ(slurp(file()), kExampleFile);
  EXPECT_TRUE(hasLogLine("Saved game not written")) << engine::Log::lines().size();
  EXPECT_TRUE(hasLogLine("No space left on device"));
  host.setFileStore(nullptr);

  // No clock to take the time from: nothing is written either.
  engine::Object::remove(*Clock::instance);
  engine.runFrame(0.016f);
  engine::Log::clear();
  Config::saveBoardData(savekit::exampleBoard(), "Easy", 0, 2, {});
  EXPECT_EQ(slurp(file()), kExampleFile);
  EXPECT_TRUE(hasLogLine("Saved game not written"));

  // A data directory that is not there.
  engine.setPersistentDataPath((dir_ / "gone").string());
  Config::resetPathForTests();
  startClock(1);
  engine::Log::clear();
  Config::saveBoardData(savekit::exampleBoard(), "Easy", 0, 2, {});
  EXPECT_TRUE(hasLogLine("Saved game not written"));
  EXPECT_FALSE(Config::gameDataFileExist());
}
