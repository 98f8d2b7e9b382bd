// The player's language through the real scenes: the settings choose it (the phone's own first),
// the engine asks the front end for its words, and the front ends then get every text in it while
// the game itself, its files and the runner's tree stay English.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "board/GridSquare.h"
#include "engine/View.h"
#include "save/PlayerSettings.h"
#include "save/Stats.h"
#include "scenes/SceneFixture.h"

namespace {

// Plays the front end's part: it collects the language codes the engine asks for, answers with a
// word table through setWords, and reads the resulting texts from the change journal. Taking the
// journal empties it, so each search sees only what changed since the previous take. Texts read
// straight from the objects are compared with English, those in the journal with the chosen
// language.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads the web page's own table, so "de" gives words/de.txt. A file that cannot be opened yields
// an empty string, not an error.
std::string wordsOf(const std::string& code) {
  return slurp(std::filesystem::path(SUDOKU_SOURCE_DIR) / "platform/web/site/words" / (code + ".txt"));
}

class LanguageFlow : public SceneFixture {
 protected:
  LanguageFlow() : SceneFixture(2) {}
  void SetUp() override {
    // The base set-up has to be called by hand, since this override replaces it. The hook is set
    // afterwards, so the list starts with the test's own requests.
    SceneFixture::SetUp();
    host.onWordsWanted = [this](const std::string& code) { asked.push_back(code); };
  }
  std::vector<std::string> asked;
};

}  // namespace

TEST_F(LanguageFlow, ThePhonesLanguageIsAskedForAndEveryTextReachesTheFrontEndInIt) {
  engine.loadScene("MainMenu");
  EXPECT_EQ(engine.wordsWanted(), "") << "the runner's phone speaks English";
  // The region is dropped on the way: "de-AT" is asked for as "de", and only once.
  engine.setPhoneLanguage("de-AT");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "de");
  ::engine::takeChangesJson(engine);
  EXPECT_TRUE(engine.setWords("de", wordsOf("de")));
  const std::string changes = ::engine::takeChangesJson(engine);
  // The escaped quotes make the search match a complete JSON text, not a fragment of a longer one.
  EXPECT_NE(changes.find("\"Optionen\""), std::string::npos);
  EXPECT_NE(changes.find("\"Wähle eine Stufe\""), std::string::npos);
  EXPECT_EQ(changes.find("\"Choose a level\""), std::string::npos);
  EXPECT_EQ(text("SettingsLabel"), "Settings") << "the game's own text stays English";
  EXPECT_EQ(::engine::treeJson(engine, engine.find("SettingsLabel")).find("Einstellungen"), std::string::npos)
      << "and so does the runner's tree";

  // A game: its labels, what a screen reader hears, and what it is told.
  tap("Easy");
  std::string game = ::engine::takeChangesJson(engine);
  EXPECT_NE(game.find("\"Zurück\""), std::string::npos);
  // Left open after the comma, because the rest of the name depends on what the cell holds.
  EXPECT_NE(game.find("\"Zeile 1, Spalte 1,"), std::string::npos) << "the cells' names";
  EXPECT_NE(game.find("\"Fehler 0 von 3, noch 3 Leben\""), std::string::npos);
  engine.takeAnnouncements();
  // Finds the first empty cell and enters one wrong number. The correct one modulo 9, plus 1, is
  // always another digit from 1 to 9: 4 gives 5, and 9 gives 1. Stopping after that one mistake
  // takes the lives from 3 to 2.
  for (int i = 0; i < 81; ++i) {
    GridSquare* cell = find("Cell" + std::to_string(i)).get<GridSquare>();
    if (cell->getNumber() != 0) continue;
    tap("Cell" + std::to_string(i));
    tap("Key" + std::to_string(cell->getCorrectNumber() % 9 + 1));
    break;
  }
  const std::vector<std::string> said = engine.takeAnnouncements();
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.back(), "Falsche Zahl. Noch 2 Leben.");
}

TEST_F(LanguageFlow, TheSettingChoosesALanguageAndEnglishLeavesEverythingEnglish) {
  engine.loadScene("MainMenu");
  tap("Settings");
  EXPECT_EQ(text("SettingLanguageState"), "As the phone");
  std::vector<std::string> wanted;
  // In the order the taps reach them, starting from "As the phone", so the ninth tap closes the
  // circle.
  for (const char* shown :
       {"English", "Deutsch", "Français", "Español", "Italiano", "Português", "Nederlands", "Polski", "As the phone"}) {
    tap("SettingLanguage");
    EXPECT_EQ(text("SettingLanguageState"), shown);
    wanted.push_back(engine.wordsWanted());
  }
  EXPECT_EQ(wanted, (std::vector<std::string>{"", "de", "fr", "es", "it", "pt", "nl", "pl", ""}));
  // Nine taps but eight requests: the first goes from the phone's English to English, which leaves
  // the wanted language as it was and asks for nothing.
  EXPECT_EQ(asked, (std::vector<std::string>{"de", "fr", "es", "it", "pt", "nl", "pl", ""}))
      << "told at each change, English (the runner's phone's) again last";

  // Chosen and kept: French words, then English again, all of it.
  for (int i = 0; i < 3; ++i) tap("SettingLanguage");  // English, Deutsch, Français
  ASSERT_EQ(engine.wordsWanted(), "fr");
  // A table arriving late for a language already left is turned down, and the right one is still
  // accepted after it.
  EXPECT_FALSE(engine.setWords("de", wordsOf("de"))) << "not the language wanted now";
  EXPECT_TRUE(engine.setWords("fr", wordsOf("fr")));
  EXPECT_NE(::engine::takeChangesJson(engine).find("\"Réglages\""), std::string::npos);
  // The newlines on both sides pin the whole line. The choice is on disk while the settings are
  // still open.
  EXPECT_NE(slurp(dir_ / PlayerSettings::kFileName).find("\nlanguage fr\n"), std::string::npos);
  for (int i = 0; i < 7; ++i) tap("SettingLanguage");  // ... As the phone, English
  EXPECT_EQ(text("SettingLanguageState"), "English");
  EXPECT_EQ(engine.wordsWanted(), "");
  // No table is handed over for English; the change of setting alone sends the English texts out
  // again.
  const std::string back = ::engine::takeChangesJson(engine);
  EXPECT_NE(back.find("\"Settings\""), std::string::npos);
  EXPECT_EQ(back.find("\"Réglages\""), std::string::npos);
}

TEST_F(LanguageFlow, ATableThatDoesNotReadLeavesTheTextsEnglish) {
  engine.loadScene("MainMenu");
  engine.setPhoneLanguage("nl");
  ::engine::takeChangesJson(engine);
  // The code is the wanted one here, so it is the content that gets refused, and no text may
  // change because of it.
  EXPECT_FALSE(engine.setWords("nl", "Instellingen\n"));
  EXPECT_EQ(::engine::takeChangesJson(engine).find("Instellingen"), std::string::npos);
  engine.setPhoneLanguage("xx");
  EXPECT_EQ(asked.back(), "xx") << "asked for; without a table the texts stay English";
}

TEST_F(LanguageFlow, AStatisticsColumnIsHeardInTheLanguageWithAndWithoutAWin) {
  stats::Stats s;
  stats::LevelStats won;
  won.played = 2;
  won.won = 1;
  won.streak = 1;
  won.best_ms = 65000;
  // One win in two games: the average divides by the wins, 65000 / 1, so it equals the best time
  // and the same text is expected for both.
  won.total_ms = 65000;
  s.levels[stats::modeKey("Easy", false)] = won;
  // Saved before the menu loads, so that the figures are there when the panel opens.
  stats::save(s);
  engine.loadScene("MainMenu");
  engine.setPhoneLanguage("de");
  ASSERT_TRUE(engine.setWords("de", wordsOf("de")));
  tap("Stats");
  const std::string shown = ::engine::takeChangesJson(engine);
  const std::string best = stats::timeText(65000);
  EXPECT_NE(shown.find("\"Leicht: gespielt 2, gewonnen 1, beste " + best + ", Schnitt " + best + ", Serie 1\""),
            std::string::npos)
      << "every figure, after a win";
  // This level has no entry in the saved statistics: its counts read as 0, and the best time and
  // average are left out.
  EXPECT_NE(shown.find("\"Sehr schwer: gespielt 0, gewonnen 0, Serie 0\""), std::string::npos)
      << "those there are, before one";
  EXPECT_EQ(shown.find("played"), std::string::npos);
}
