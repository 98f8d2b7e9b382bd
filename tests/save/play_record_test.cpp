// The play record's text: written and read back, and texts that are no record of the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "save/PlayRecord.h"

namespace {

// Round-trips a play record through its text form, then feeds parseText texts that differ from a
// valid record in one way or another and expects nullopt for each. kGame ties both halves
// together: it is written into the game line, and parseText is given it again to decide whether
// the record belongs to this game.
const std::string kGame = "Easy 12 " + std::string(81, '5');

TEST(PlayRecord, ARecordReadsBackAsItWasWritten) {
  play_record::Record fresh;
  play_record::Record full;
  full.hints = 12;
  full.placedByHint(40);
  full.placedByHint(3);
  full.placedByHint(40);  // once only
  full.mistakes_given_back = 6;
  full.over = true;
  // The cells went in as 40, 3, 40 and stand as 3, 40: ascending and without repeats, the same
  // order parseText insists on in the test below.
  EXPECT_EQ(full.placed, (std::vector<int>{3, 40}));
  EXPECT_TRUE(full.wasPlacedByHint(3));
  EXPECT_FALSE(full.wasPlacedByHint(4));
  for (const play_record::Record& r : {fresh, full}) {
    const std::string text = play_record::toText(kGame, r);
    EXPECT_EQ(play_record::parseText(text, kGame), r) << text;
  }
  EXPECT_EQ(play_record::toText(kGame, full),
            "sudoku-play-record 1\ngame " + kGame + "\nhints 12\nplaced 3 40\nmistakes 6\nover\n");
}

TEST(PlayRecord, TextsThatAreNoRecordOfTheGame) {
  // Cases built on this start with a valid header and game line, so their refusal has to come from
  // what follows. The one cut off lacks nothing but its final newline.
  const std::string head = "sudoku-play-record 1\ngame " + kGame + "\n";
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"another game",
       "sudoku-play-record 1\ngame Easy 13 " + std::string(81, '5') + "\nhints 0\nplaced\nmistakes 0\n"},
      {"another header", "sudoku-play-record 2\ngame " + kGame + "\nhints 0\nplaced\nmistakes 0\n"},
      {"cut off", head + "hints 0\nplaced\nmistakes 0"},
      {"a line missing", head + "hints 0\nmistakes 0\n"},
      {"a count that is no count", head + "hints -1\nplaced\nmistakes 0\n"},
      {"a count far too large", head + "hints 99999999\nplaced\nmistakes 0\n"},
      {"a cell outside the board", head + "hints 1\nplaced 81\nmistakes 0\n"},
      {"cells out of order", head + "hints 2\nplaced 7 3\nmistakes 0\n"},
      {"a cell twice", head + "hints 2\nplaced 3 3\nmistakes 0\n"},
      {"a line after the last", head + "hints 0\nplaced\nmistakes 0\nover\nover\n"},
      {"an unknown last line", head + "hints 0\nplaced\nmistakes 0\nlost\n"},
      {"a NUL in a count", head + "hints 1" + std::string(1, '\0') + "\nplaced\nmistakes 0\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(play_record::parseText(c.text, kGame), std::nullopt) << c.what;
}

}  // namespace
