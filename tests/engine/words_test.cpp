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

engine::Words table(const std::string& text) {
  std::string why;
  std::optional<engine::Words> w = engine::Words::parse(text, why);
  EXPECT_TRUE(w) << why;
  return w ? *w : engine::Words{};
}

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

const std::filesystem::path kWords = std::filesystem::path(SUDOKU_SOURCE_DIR) / "platform/web/site/words";

}  // namespace

TEST(Words, WholeTextsThenPatternsAndEverythingElseStaysEnglish) {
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
  for (const char* bad : {"Easy: Leicht\n", " = nothing\n", "Mistakes: {} = Fehler\n", "a = b\n{} x = y\n"}) {
    std::string why;
    EXPECT_FALSE(engine::Words::parse(bad, why)) << bad;
    EXPECT_NE(why.find("line "), std::string::npos) << bad;
  }
}

// Every language the game offers has a table of its own, and each table has every key of the
// English one, so no word of the game falls back to English by a table's oversight.
TEST(Words, EveryLanguagesTableHasEveryKeyOfTheEnglishOne) {
  const engine::Words english = table(slurp(kWords / "en.txt"));
  ASSERT_GT(english.keys().size(), 50u);
  for (const std::string& key : english.keys()) EXPECT_EQ(english.translate(key).empty(), false) << key;
  for (const char* code : {"de", "fr", "es", "it", "pt", "nl", "pl"}) {
    SCOPED_TRACE(code);
    const std::filesystem::path file = kWords / (std::string(code) + ".txt");
    ASSERT_TRUE(std::filesystem::exists(file));
    const engine::Words w = table(slurp(file));
    const std::set<std::string> keys(w.keys().begin(), w.keys().end());
    for (const std::string& key : english.keys()) EXPECT_TRUE(keys.count(key)) << "missing: " << key;
    const std::set<std::string> englishKeys(english.keys().begin(), english.keys().end());
    for (const std::string& key : w.keys()) EXPECT_TRUE(englishKeys.count(key)) << "not an English key: " << key;
  }
}
