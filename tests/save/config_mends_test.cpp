// What keeps a player's saved game safe: a save that is killed half-way, a phone that writes
// "," for the decimal point, damaged files, and saves that cannot be written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

class ConfigMends : public SaveWorld {};

// `text` with the line of `key` replaced by `line` (without its line end); an empty `line` drops it.
std::string replaceLine(std::string text, const std::string& key, const std::string& line) {
  const size_t at = text.find(key + ":");
  const size_t end = text.find('\n', at);
  text.replace(at, end - at + 1, line.empty() ? "" : line + "\n");
  return text;
}

std::string exampleWith(const std::string& key, const std::string& line) {
  return replaceLine(kExampleFile, key, line);
}

std::string row(const std::string& digits) { return savekit::commaRow(digits); }

bool hasLogLine(const std::string& part) {
  for (const auto& line : engine::Log::lines()) {
    if (line.text.find(part) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

TEST_F(ConfigMends, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
  startClock(754.2813f);
  // Two games of very different lengths, so that a file cut anywhere shows.
  Config::GridNotes full;
  for (int i = 0; i < 81; ++i) {
    full.emplace_back("square_note:" + std::to_string(i),
                      std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9"});
  }
  const auto board = savekit::exampleBoard();
  Config::saveBoardData(board, "Easy", 0, 2, full);
  const std::string long_file = slurp(file());
  Config::saveBoardData(board, "Easy", 0, 1, savekit::exampleNotes());
  ASSERT_EQ(slurp(file()), kExampleFile);

  std::mt19937 random(20240605);
  int long_seen = 0, short_seen = 0;
  for (int round = 0; round < 120; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int k = 0;; ++k) {
        if (k % 2 == 0) {
          Config::saveBoardData(board, "Easy", 0, 2, full);
        } else {
          Config::saveBoardData(board, "Easy", 0, 1, savekit::exampleNotes());
        }
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string now = slurp(file());
    ASSERT_TRUE(now == kExampleFile || now == long_file) << "round " << round << ": " << now.size() << " bytes";
    (now == long_file ? long_seen : short_seen)++;
  }
  // Both files turned up, so the kills did land in the middle of the saving.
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
  for (const auto& format : {comma, dot}) {
    engine::setCurrentNumberFormat(format);
    for (const Case& c : cases) {
      put(file(), exampleWith("#time", c.time_line));
      EXPECT_EQ(Config::readGamTime(), c.seconds) << c.time_line << " with \"" << format.decimal_separator << "\"";
      EXPECT_EQ(Config::validateDataFile(), std::nullopt) << c.time_line;
    }
  }
}

TEST_F(ConfigMends, EachDamagedFileIsToldWithItsReasonAndMovedAside) {
  std::string swapped = savekit::kExampleSolution;
  std::swap(swapped[0], swapped[1]);
  struct Case {
    const char* what;
    std::string content;
    const char* reason;
  } cases[] = {
      {"not text", kExampleFile + "#level:\xFF\xFE\n", "not UTF-8 text"},
      {"a zero byte", std::string(kExampleFile).replace(20, 1, 1, '\0'), "not UTF-8 text"},
      {"far too large", kExampleFile + std::string(70000, '#'), "larger than any saved game"},
      {"empty", "", "it is empty"},
      {"only line ends", "\n\r\n", "it is empty"},
      {"a level that is no key", exampleWith("#level", "#level:easy"), "level \"easy\" is no level"},
      {"no level", exampleWith("#level", ""), "no \"#level\" line"},
      {"a board index past the level", exampleWith("#board_index", "#board_index:50"),
       "board index 50 is outside level \"Easy\" (0 to 49)"},
      {"a negative board index", exampleWith("#board_index", "#board_index:-1"), "board index -1 is outside"},
      {"a board index that is no number", exampleWith("#board_index", "#board_index:first"), "is not a number"},
      {"a current number above 9", exampleWith("#unsolved", "#unsolved:10," + row(savekit::kExampleCurrent.substr(1))),
       "\"#unsolved\" holds 10, outside 0 to 9"},
      {"a solution number below 0", exampleWith("#solved", "#solved:-2," + row(savekit::kExampleSolution.substr(1))),
       "\"#solved\" holds -2, outside 0 to 9"},
      {"a value that is no number", exampleWith("#unsolved", "#unsolved:a," + row(savekit::kExampleCurrent.substr(1))),
       "\"#unsolved\" holds \"a\", which is not a number"},
      {"a solution that is not the bank's", exampleWith("#solved", "#solved:" + row(swapped)),
       "solution is not that of puzzle 0 of level \"Easy\""},
      {"a right solution under another index", exampleWith("#board_index", "#board_index:1"),
       "solution is not that of puzzle 1"},
      {"a square index past 80", kExampleFile + "#square_note:81:5,\n", "square 81, outside 0 to 80"},
      {"a negative square index", kExampleFile + "#square_note:-1:5,\n", "square -1, outside 0 to 80"},
      {"a note above 9", kExampleFile + "#square_note:7:12,\n", "hold 12, outside 0 to 9"},
      {"more than 81 current numbers", kExampleFile + "#unsolved:1,\n", "\"#unsolved\" holds more than 81 values"},
      {"more than 81 solution numbers", kExampleFile + "#solved:1,\n", "\"#solved\" holds more than 81 values"},
      {"fewer than 81 current numbers",
       exampleWith("#unsolved", "#unsolved:" + row(savekit::kExampleCurrent.substr(1))),
       "\"#unsolved\" holds 80 values, not 81"},
      {"more wrong entries than lives", exampleWith("#errors", "#errors:4"), "wrong entries 4 is outside 0 to 3"},
      {"a negative count of wrong entries", exampleWith("#errors", "#errors:-1"), "wrong entries -1 is outside 0 to 3"},
      {"a key line without a value", exampleWith("#time", "#time"), "a \"#time\" line has no value"},
      {"a notes line without its notes", kExampleFile + "#square_note:4\n", "a \"#square_note\" line has no value"},
      {"a time that is no number", exampleWith("#time", "#time:"), "the time \"\" is not a number"},
      {"a negative time", exampleWith("#time", "#time:-1"), "the time \"-1\" is no play time"},
      {"a time the clock cannot show", exampleWith("#time", "#time:1E+30"), "longer than the clock can show"},
      {"no solution line", exampleWith("#solved", ""), "no \"#solved\" line"},
  };
  put(file() + ".bad", "an older damaged file");
  for (const Case& c : cases) {
    put(file(), c.content);
    engine::Log::clear();
    const std::optional<std::string> why = Config::validateDataFile();
    ASSERT_TRUE(why.has_value()) << c.what;
    EXPECT_NE(why->find(c.reason), std::string::npos) << c.what << ": " << *why;

    Config::moveDataFileAside(*why);
    EXPECT_FALSE(Config::gameDataFileExist()) << c.what;
    EXPECT_EQ(slurp(file() + ".bad"), c.content) << c.what;
    ASSERT_EQ(engine::Log::lines().size(), 1u) << c.what;
    EXPECT_NE(engine::Log::lines()[0].text.find(*why), std::string::npos) << engine::Log::lines()[0].text;
    EXPECT_NE(engine::Log::lines()[0].text.find("%5Cboard_data.ini.bad"), std::string::npos);
  }
  EXPECT_EQ(Config::validateDataFile(), "there is no saved game");
  engine::Log::clear();
  Config::moveDataFileAside("nothing to move");
  EXPECT_TRUE(engine::Log::lines().empty());
}

TEST_F(ConfigMends, EveryGameThisGameWritesReadsAsASavedGame) {
  const std::string crlf = [] {
    std::string s;
    for (char c : kExampleFile) c == '\n' ? s += "\r\n" : s += c;
    return s;
  }();
  for (const std::string& content :
       {kExampleFile, exampleWith("#errors", "#errors:3"), exampleWith("#errors", "#errors:0"),
        exampleWith("#square_note:4", ""), crlf, "\xEF\xBB\xBF" + kExampleFile,
        exampleWith("#unsolved", "#unsolved:" + row(savekit::kExampleSolution))}) {
    put(file(), content);
    EXPECT_EQ(Config::validateDataFile(), std::nullopt) << content;
  }
  // With fewer lives the same count of wrong entries is too many.
  put(file(), exampleWith("#errors", "#errors:3"));
  EXPECT_TRUE(Config::validateDataFile(2).has_value());
}

TEST_F(ConfigMends, TheLiveBankIsTheOneThatCounts) {
  // A bank with one more level than the built-in tables: a game of it fits only this bank.
  engine.registerScene("Bank", [] { engine::Object::create("SudokuData").add<SudokuData>(); });
  engine.loadScene("Bank");
  engine.runFrame(0.016f);
  ASSERT_TRUE(SudokuData::Instance);
  const auto easy = SudokuData::Instance->sudoku_game.at("Easy");
  SudokuData::Instance->sudoku_game.add("Practice", {easy[3]});
  put(file(), exampleWith("#level", "#level:Practice"));
  EXPECT_EQ(Config::validateDataFile(), "the solution is not that of puzzle 0 of level \"Practice\"");
  std::string practice_solution;
  for (int v : *easy[3].solved_data) practice_solution += static_cast<char>('0' + v);
  put(file(), replaceLine(exampleWith("#level", "#level:Practice"), "#solved", "#solved:" + row(practice_solution)));
  EXPECT_EQ(Config::validateDataFile(), std::nullopt);

  engine::Object::remove(*SudokuData::Instance);
  engine.runFrame(0.016f);
  EXPECT_EQ(Config::validateDataFile(), "the level \"Practice\" is no level of the game");
}

TEST_F(ConfigMends, AnUnreadableFileIsToldAsSuch) {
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
  std::filesystem::create_directory(file() + ".tmp");  // nothing can be created there now
  engine::Log::clear();
  Clock::instance->delta_time = 900;
  Config::saveBoardData(savekit::exampleBoard(), "Easy", 0, 2, {});
  EXPECT_EQ(slurp(file()), kExampleFile);
  EXPECT_TRUE(hasLogLine("Saved game not written")) << engine::Log::lines().size();
  std::filesystem::remove(file() + ".tmp");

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
