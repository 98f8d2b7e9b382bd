// Puzzles that are not the bank's, in the saved-game file and beside it: the givens line that
// carries them (a bank game's file unchanged), the files that would harm a game of one, and the
// small file of puzzles already dealt.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "puzzles/OwnPuzzle.h"
#include "save/DealtPuzzles.h"
#include "save/SaveKit.h"

using savekit::commaRow;
using savekit::digits;
using savekit::kExampleCurrent;
using savekit::kExampleFile;
using savekit::kExampleSolution;
using savekit::SaveWorld;

namespace {

// The example game as a game of a fresh puzzle: Easy puzzle 0's givens, which the board keeps.
const std::string kGivens = "014000030300510800080009006001800600003256400006007200900700040005084002040000710";

OwnPuzzle examplePuzzle() { return {"fresh", digits(kGivens), digits(kExampleSolution)}; }

std::string ownFile(const std::string& givens_line = "#givens:fresh:" + kGivens, const std::string& index = "-1") {
  return "#time:754.2813\n#level:Easy\n#errors:1\n#board_index:" + index + "\n#unsolved:" + commaRow(kExampleCurrent) +
         "\n#solved:" + commaRow(kExampleSolution) + "\n" + givens_line +
         "\n#square_note:4:6,7,\n#square_note:80:5,9,\n";
}

}  // namespace

class OwnPuzzleFile : public SaveWorld {};

TEST_F(OwnPuzzleFile, AGameOfItsOwnIsWrittenWithItsGivensAndReadBack) {
  startClock(754.2813f);
  const OwnPuzzle own = examplePuzzle();
  Config::saveBoardData(savekit::exampleBoard(), "Easy", -1, 1, savekit::exampleNotes(), &own);
  EXPECT_EQ(slurp(file()), ownFile());
  EXPECT_EQ(Config::validateDataFile(), std::nullopt);
  EXPECT_EQ(Config::readOwnPuzzle(), own);
  // The readers every saved game has read the rest as ever; a board index of -1 names no bank puzzle.
  EXPECT_EQ(Config::readGameBoardLevel(), -1);
  EXPECT_EQ(*Config::readGridData().unsolved_data, digits(kExampleCurrent));
  EXPECT_EQ(Config::getGridNotes().size(), 2u);

  // A bank game's file stays byte for byte what it always was, with no givens line.
  Config::saveBoardData(savekit::exampleBoard(), "Easy", 0, 1, savekit::exampleNotes());
  EXPECT_EQ(slurp(file()), kExampleFile);
  EXPECT_EQ(Config::readOwnPuzzle(), std::nullopt);
}

TEST_F(OwnPuzzleFile, AGivensLineThatCannotStandForThePuzzleIsRefused) {
  std::string off_solution = kGivens;
  off_solution[1] = '9';  // the given of square 1 is 1
  std::string erased = kGivens;
  erased[6] = '9';  // square 6 is empty on the board; a given would still stand there
  struct Case {
    const char* what;
    std::string content;
    const char* reason;  // nothing: the file is a game
  } cases[] = {
      {"sound", ownFile(), nullptr},
      {"a daily puzzle", ownFile("#givens:daily-2027-01-02:" + kGivens), nullptr},
      {"a bank index beside the givens", ownFile("#givens:fresh:" + kGivens, "0"), "names the board index 0"},
      {"no board index", ownFile("#givens:fresh:" + kGivens, "x"), "names the board index 0"},
      {"80 givens", ownFile("#givens:fresh:" + kGivens.substr(1)), "does not hold 81 digits"},
      {"a letter", ownFile("#givens:fresh:a" + kGivens.substr(1)), "does not hold 81 digits"},
      {"no kind", ownFile("#givens::" + kGivens), "names no kind"},
      {"a kind with a space", ownFile("#givens:my puzzle:" + kGivens), "names no kind"},
      {"a given off the solution", ownFile("#givens:fresh:" + off_solution), "given of square 1 is not its solution"},
      {"a given missing from the board", ownFile("#givens:fresh:" + erased), "given of square 6 is not on the board"},
      // Without its givens line the index still has to name a bank puzzle.
      {"a lone board index -1", ownFile("#other:line", "-1"), "board index -1 is outside level"},
  };
  for (const Case& c : cases) {
    put(file(), c.content);
    const std::optional<std::string> why = Config::validateDataFile();
    if (c.reason == nullptr) {
      EXPECT_EQ(why, std::nullopt) << c.what;
      EXPECT_TRUE(Config::readOwnPuzzle().has_value()) << c.what;
      continue;
    }
    ASSERT_TRUE(why.has_value()) << c.what;
    EXPECT_NE(why->find(c.reason), std::string::npos) << c.what << ": " << *why;
  }
}

TEST(DealtPuzzlesText, WritesAndReadsBackAndRefusesWhatTheGameNeverWrites) {
  dealt::Dealt d;
  d.bank["Easy"] = {17, 0, 49};
  d.bank["VeryHard"] = {3};
  d.fresh["Easy"] = {0x0123456789abcdefull, 1};
  const std::string text = dealt::toText(d);
  EXPECT_EQ(text, "sudoku-dealt 1\nbank Easy 17 0 49\nbank VeryHard 3\nfresh Easy 0123456789abcdef 0000000000000001\n");
  std::string why;
  EXPECT_EQ(dealt::parseText(text, why), d);
  EXPECT_EQ(dealt::parseText("sudoku-dealt 1\r\nbank Hard 5\r\n", why)->bank.at("Hard"), std::vector<int>{5});

  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"", "it is empty"},
      {"sudoku-dealt 2\n", "not \"sudoku-dealt 1\""},
      {"sudoku-dealt 1\nbank Easy 1", "cut off"},
      {"sudoku-dealt 1\nbank Easy 50\n", "outside the bank"},
      {"sudoku-dealt 1\nbank Easy -1\n", "outside the bank"},
      {"sudoku-dealt 1\nbank Easy 3 3\n", "comes twice"},
      {"sudoku-dealt 1\nbank Easy 3\nbank Easy 4\n", "another line"},
      {"sudoku-dealt 1\nbank easy 3\n", "names no level"},
      {"sudoku-dealt 1\nbank Easy\n", "lists nothing"},
      {"sudoku-dealt 1\nfresh Easy 0123\n", "16 hexadecimal"},
      {"sudoku-dealt 1\nfresh Easy 0123456789ABCDEF\n", "16 hexadecimal"},
      {"sudoku-dealt 1\nplayed Easy 3\n", "no line of dealt puzzles"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(dealt::parseText(c.text, why).has_value()) << c.text;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.text << ": " << why;
  }
}

TEST(DealtPuzzlesText, OnlyTheNewestFingerprintsAreKept) {
  dealt::Dealt d;
  for (uint64_t i = 0; i < dealt::kFreshKept + 3; ++i) d.fresh["Hard"].push_back(i);
  std::string why;
  const auto back = dealt::parseText(dealt::toText(d), why);
  ASSERT_TRUE(back.has_value()) << why;
  const std::vector<uint64_t>& kept = back->fresh.at("Hard");
  ASSERT_EQ(kept.size(), dealt::kFreshKept);
  EXPECT_EQ(kept.front(), 3u);
  EXPECT_EQ(kept.back(), dealt::kFreshKept + 2);
}

TEST_F(OwnPuzzleFile, ADamagedDealtFileIsMovedAsideAndNothingCountsAsDealt) {
  const std::string path = (dir_ / dealt::kFileName).string();
  put(path, "sudoku-dealt 1\nbank Easy 99\n");
  EXPECT_EQ(dealt::load(), dealt::Dealt{});
  EXPECT_FALSE(exists(path));
  EXPECT_EQ(slurp(savekit::newestAside(dir_, dealt::kFileName).string()), "sudoku-dealt 1\nbank Easy 99\n");
  dealt::Dealt d;
  d.bank["Medium"] = {4};
  dealt::save(d);
  EXPECT_EQ(dealt::load(), d);
}
