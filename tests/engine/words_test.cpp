// The words of a language: looked up whole, then by pattern, a part a pattern took looked up in
// its turn, and anything the table lacks left English.
#include "engine/Words.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

// Parses a table that is expected to be good. On failure it reports the parser's reason and hands
// back an empty table, so the caller goes on without reading an empty optional.
engine::Words table(const std::string& text) {
  std::string why;
  std::optional<engine::Words> w = engine::Words::parse(text, why);
  EXPECT_TRUE(w) << why;
  return w ? *w : engine::Words{};
}

// Reads in binary so that the bytes arrive unchanged, line ends included. A file that cannot be
// opened gives an empty string, not an error, so callers need a check of their own.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The tables the web page's folder holds, read straight from the source tree: editing one can
// change the results of the tests below.
const std::filesystem::path kWords = std::filesystem::path(SUDOKU_SOURCE_DIR) / "platform/web/site/words";

}  // namespace

TEST(Words, WholeTextsThenPatternsAndEverythingElseStaysEnglish) {
  // Both "Row" patterns fit "Row 3, column 9, empty", and the one with the fixed word must win:
  // the table has no entry for "empty" alone, so the general one would leave that word English.
  // The doubled backslash puts a backslash and an n in the table, which must match a real line
  // break in the text.
  const engine::Words w = table(
      "# a comment\n"
      "Easy = Leicht\n"
      "Mistakes: {} = Fehler: {}\n"
      "Row {}, column {}, empty = Zeile {}, Spalte {}, leer\n"
      "Row {}, column {}, {} = Zeile {}, Spalte {}, {}\n"
      "{} games played; saved game: {}, {} = {} Spiele; Spiel: {}, {}\n"
      "Backup made: {}. = Gesichert: {}.\n"
      "Ask?\\n{}. = Fragen?\\n{}.\n"
      "Best {} = {} am besten\n");
  // The backup case goes three levels deep. "Backup made: {}." takes "3 games played; saved game:
  // Easy, 00:01:15"; that part fits the games pattern, which takes 3, Easy and the time; Easy then
  // becomes Leicht, while 3 and the time have no entry and stay as they are.
  struct Case {
    const char* english;
    const char* shown;
  } cases[] = {
      {"Easy", "Leicht"},
      {"Mistakes: 4", "Fehler: 4"},
      {"Row 3, column 9, empty", "Zeile 3, Spalte 9, leer"},
      {"Row 3, column 9, 5", "Zeile 3, Spalte 9, 5"},
      {"Backup made: 3 games played; saved game: Easy, 00:01:15.", "Gesichert: 3 Spiele; Spiel: Leicht, 00:01:15."},
      {"Ask?\n1.", "Fragen?\n1."},
      {"Best 00:00:30", "00:00:30 am besten"},
      {"Mistakes", "Mistakes"},      // not in the table: English
      {"Mistakes: ", "Mistakes: "},  // a pattern's part is never empty
      {"", ""},
      {"Hard", "Hard"},
  };
  for (const Case& c : cases) EXPECT_EQ(w.translate(c.english), c.shown) << c.english;
}

TEST(Words, ATableThatDoesNotReadSaysWhere) {
  // Each table breaks one rule: no " = " between the sides, an empty English side, a place the
  // translation does not use, and the same mismatch on a second line after a good first one.
  for (const char* bad : {"Easy: Leicht\n", " = nothing\n", "Mistakes: {} = Fehler\n", "a = b\n{} x = y\n"}) {
    std::string why;
    EXPECT_FALSE(engine::Words::parse(bad, why)) << bad;
    // The reason has to point to a line, whichever rule was broken.
    EXPECT_NE(why.find("line "), std::string::npos) << bad;
  }
}

// Every language the game offers has a table of its own, and each table has every key of the
// English one, so no word of the game falls back to English by a table's oversight.
TEST(Words, EveryLanguagesTableHasEveryKeyOfTheEnglishOne) {
  const engine::Words english = table(slurp(kWords / "en.txt"));
  // The loops below pass without checking anything if the key list is empty, so a table that was
  // not found or came out short has to stop the test here.
  ASSERT_GT(english.keys().size(), 50u);
  for (const std::string& key : english.keys()) EXPECT_EQ(english.translate(key).empty(), false) << key;
  // The codes are written out here and again in the last test; a new language is covered only once
  // it is added to both lists.
  for (const char* code : {"de", "fr", "es", "it", "pt", "nl", "pl"}) {
    SCOPED_TRACE(code);
    const std::filesystem::path file = kWords / (std::string(code) + ".txt");
    ASSERT_TRUE(std::filesystem::exists(file));
    const engine::Words w = table(slurp(file));
    // Compared as sets in both directions: a missing key would leave its text English, and an
    // extra one, such as a misspelt key, would match nothing the English table lists.
    const std::set<std::string> keys(w.keys().begin(), w.keys().end());
    for (const std::string& key : english.keys()) EXPECT_TRUE(keys.count(key)) << "missing: " << key;
    const std::set<std::string> englishKeys(english.keys().begin(), english.keys().end());
    for (const std::string& key : w.keys()) EXPECT_TRUE(englishKeys.count(key)) << "not an English key: " << key;
  }
}

// A hint's sentences carry places and lists inside places: every part comes out translated, and
// a list whose items hold commas ("rows 2, 4 and 7") keeps them in its own part.
TEST(Words, AHintsSentencesComeOutWholeInAnotherLanguage) {
  // This is the real German table, so rewording one of these entries there means changing the
  // expected text here too.
  const engine::Words de = table(slurp(kWords / "de.txt"));
  // In "In rows 2, 4 and 7, 5 fits only in columns 1, 5 and 9" the first part has to be "rows 2, 4
  // and 7" and the second 5. Cutting at the first comma would give "rows 2" and "4 and 7, 5", and
  // neither the list nor the number would come out right.
  struct Case {
    const char* english;
    const char* shown;
  } cases[] = {
      {"Look at box 3: one number has only one place left there.",
       "Sieh dir Block 3 an: Eine Zahl hat dort nur noch einen Platz."},
      {"Look at rows 2, 4 and 7: one number fits in them only in the same three columns.",
       "Sieh dir Zeilen 2, 4 und 7 an: Eine Zahl passt dort nur in dieselben drei Spalten."},
      {"Only 5 is left for row 1, column 2: every other number is already in its row, column or box. (Naked single)",
       "Nur die 5 bleibt für Zeile 1, Spalte 2: Jede andere Zahl steht schon in derselben Zeile, Spalte oder "
       "demselben Block. (Nackter Single)"},
      {"In rows 2, 4 and 7, 5 fits only in columns 1, 5 and 9, so those get their 5s there: column 1, rows 3 and "
       "8 cannot be 5. (Swordfish)",
       "In Zeilen 2, 4 und 7 passt die 5 nur in Spalten 1, 5 und 9, also steht jede 5 dort: Spalte 1, Zeilen 3 und "
       "8 – keine 5. (Schwertfisch)"},
      {"row 1, columns 2 and 3 can only hold 4 and 7, so those numbers go there and nowhere else in row 1. So row 1, "
       "column 5 cannot be 4 and 7; row 1, column 9 cannot be 4. (Naked pair)",
       "Zeile 1, Spalten 2 und 3 können nur 4 und 7 enthalten, also stehen diese Zahlen dort und nirgends sonst in "
       "Zeile 1. Also gilt: Zeile 1, Spalte 5 – keine 4 und 7; Zeile 1, Spalte 9 – keine 4. (Nacktes Paar)"},
      {"row 1, column 2; row 2, column 3 can only hold 1, 6 and 8, so those numbers go there and nowhere else in box "
       "1. So row 3, column 1 cannot be 6. (Naked triple)",
       "Zeile 1, Spalte 2; Zeile 2, Spalte 3 können nur 1, 6 und 8 enthalten, also stehen diese Zahlen dort und "
       "nirgends sonst in Block 1. Also gilt: Zeile 3, Spalte 1 – keine 6. (Nacktes Tripel)"},
      {"Whatever row 4, column 4 holds, it or row 4, column 8 or row 6, column 5 is 2, so row 4, column 5 cannot be "
       "2. (XYZ-wing)",
       "Was auch immer in Zeile 4, Spalte 4 steht: Es selbst, Zeile 4, Spalte 8 oder Zeile 6, Spalte 5 ist eine 2, "
       "also Zeile 4, Spalte 5 – keine 2. (XYZ-Wing)"},
      {"Row 3, column 9 can still be 4", "Zeile 3, Spalte 9 kann noch eine 4 sein"},
  };
  for (const Case& c : cases) EXPECT_EQ(de.translate(c.english), c.shown) << c.english;
}

// In every language a hint comes out with none of its English place words or links left over: a
// pattern in the wrong order, or a part put back untranslated, leaves some behind.
TEST(Words, EveryLanguageTranslatesAHintsSentenceThrough) {
  // No expected translations are kept for these; they are only searched for leftover English. Each
  // holds at least one of the words listed below, so a sentence returned unchanged is caught.
  const char* const sentences[] = {
      "Look at box 3: one cell has only one number left that it can hold.",
      "Look at columns 1, 5 and 9: one number fits in them only in the same three rows.",
      "Look at the cells with few candidates around box 5: three of them together rule a number out.",
      "Look at a chain of cells that force one another, starting in box 7.",
      "In box 2, 5 fits only in row 1, column 4: every other cell there is filled or sees a 5. (Hidden single)",
      "In box 4, 8 can only go in row 5, columns 1 and 2, so row 5 has its 8 there: row 5, column 7 cannot be 8. "
      "(Pointing pair)",
      "In column 3, 2 and 9 fit only in column 3, rows 4 and 6, so those cells hold nothing else. So row 4, column 3 "
      "cannot be 1 and 5; row 6, column 3 cannot be 7. (Hidden pair)",
      "In rows 1, 2, 4 and 7, 3 fits only in columns 2, 3, 5 and 8, so those get their 3s there: row 9, column 2 "
      "cannot be 3. (Jellyfish)",
      "Whatever row 2, column 2 holds, row 2, column 7 or row 5, column 2 is 4, so row 5, column 7 cannot be 4. "
      "(XY-wing)",
      "The 6s of the 8 marked cells pair up, one of each pair is 6 and they take turns, so row 3, column 3; row 7, "
      "column 8 cannot be 6. (Simple colouring)",
      "Either row 1, column 1 is 2 or row 9, column 9 is 2 (follow the marked chain), so row 1, column 9 cannot be 2. "
      "(X-chain)",
      "No step of logic is left: row 4, column 6 is 7.",
  };
  // The search is case-sensitive and matches anywhere in the text, so the spaces matter: " and "
  // is not found inside a longer word of another language, and "row " does not match "rows".
  const char* const english[] = {"row ",   "rows ",   "column ", "columns ", "box ",      " and ",
                                 "cannot", "Look at", " only ",  "Hidden ",  "Pointing ", "(X-chain)"};
  for (const char* code : {"de", "fr", "es", "it", "pt", "nl", "pl"}) {
    const engine::Words w = table(slurp(kWords / (std::string(code) + ".txt")));
    for (const char* sentence : sentences) {
      const std::string shown = w.translate(sentence);
      // The message gives the language and the whole translated sentence, since the leftover word
      // alone would not show which pattern went wrong.
      for (const char* word : english) EXPECT_EQ(shown.find(word), std::string::npos) << code << ": " << shown;
    }
  }
}
