// Backup and Restore through the real scenes: a played profile backed up and restored into a
// fresh data directory gives the same menu, statistics, settings and continue, byte for byte; a
// damaged, foreign or newer backup is refused with nothing changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "TestHost.h"
#include "engine/Engine.h"
#include "headless/CliRunner.h"
#include "save/Backup.h"
#include "save/Config.h"
#include "save/PlayerSettings.h"
#include "save/Stats.h"
#include "scenes/GameScenes.h"
#include "scenes/StatsKit.h"

namespace {

// Plays a profile through the real scenes, takes its backup as text and restores it into the same
// or another data directory, comparing the files as raw bytes. A restore runs in a fixed order:
// the player asks for it, the text arrives, and a question is confirmed or cancelled, with nothing
// written before the confirmation. The fixture's helpers make the history, fetch the offered
// backup and hand over a text, each starting from the main menu. The last tests cover the command
// runner and the play record that belongs to a saved game.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file of a data directory, by name.
std::map<std::string, std::string> filesIn(const std::filesystem::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    // Subfolders are skipped, so only the directory's own files are compared. The map also sorts
    // them by name, which makes the result independent of the order the file system lists them in.
    if (e.is_regular_file()) out[e.path().filename().string()] = slurp(e.path());
  }
  return out;
}

class BackupFlow : public StatsSceneFixture {
 protected:
  BackupFlow() : StatsSceneFixture(11) {}

  // A profile with some history: a win, a loss, a changed setting and a game left open.
  void playAProfile() {
    startGame("Easy");
    engine.runFrame(42);
    solve();
    tap("WinExit");
    startGame("Medium");
    // This has to come before the mistakes setting is changed below: with no limit on mistakes,
    // wrong numbers would not bring up the game-over panel.
    loseAllLives();
    tap("GameOverToMenu");
    tap("Settings");
    tap("SettingMistakes");
    tap("SettingsClose");
    startGame("Hard");
    engine.runFrame(75);
    // One correct entry makes the saved game differ from a freshly drawn puzzle, so a restore that
    // lost the player's moves would be noticed.
    const int i = firstEmptyCell();
    enter(i, cell(i).getCorrectNumber());
    // The menu adds the last frame's length to the time it shows, as the clock would.
    engine.runFrame(0);
    tap("Menu");
  }
  std::string makeBackup() {
    tap("Settings");
    // Offered files pile up in the engine over a test, so the count has to grow by exactly one
    // before the last of them can be taken as this backup.
    const size_t before = engine.offeredFiles().size();
    tap("Backup");
    EXPECT_EQ(engine.offeredFiles().size(), before + 1);
    tap("SettingsClose");
    return engine.offeredFiles().back().text;
  }
  // Restore asked for and the text given, as the page does once the player picked a file.
  void giveBackup(const std::string& text) {
    // The settings panel is left open on purpose: callers go on to read its message or answer the
    // question, and close it themselves where they need to.
    tap("Settings");
    tap("Restore");
    engine.receiveText(text);
  }
};

}  // namespace

TEST_F(BackupFlow, ABackupRestoredIntoAFreshDataDirectoryGivesTheSameProgressByteForByte) {
  playAProfile();
  const std::string backupText = makeBackup();
  tap("Settings");
  EXPECT_EQ(text("BackupMessage"), " ") << "a message of the last opening is gone";
  tap("Backup");
  EXPECT_EQ(text("BackupMessage"), "Backup made: 3 games played; saved game: Hard, 00:01:15.");
  tap("SettingsClose");
  EXPECT_EQ(engine.offeredFiles().back().name, "sudoku-backup.txt");
  // Read before the second data directory is created and while the first engine still runs; this
  // is what the restored files are measured against.
  const std::map<std::string, std::string> original = filesIn(dir_);
  // The comparison further down would also pass for a profile lacking one of these, so statistics,
  // settings and saved game must all be there first.
  ASSERT_TRUE(original.count(stats::kFileName) && original.count(PlayerSettings::kFileName) &&
              original.count("%5Cboard_data.ini"));
  const std::string continueTime = text("ContinueTime"), continueLevel = text("ContinueLevel");
  std::map<std::string, std::map<std::string, std::string>> shown;
  for (const char* level : {"Easy", "Medium", "Hard", "VeryHard"}) shown[level] = statsOf(level);
  // The message above counts 3 games over both modes, while the panel shows only the mode in
  // force. Hard was drawn after the switch to no limit, so its game is found here.
  EXPECT_EQ(shown["Hard"]["Played"], "1") << "the no-limit figures, the mode in force";
  // Readable by a person: every file's text stands as it is, under its name.
  EXPECT_EQ(backupText.rfind("sudoku-backup 1\n", 0), 0u);
  for (const auto& [name, content] : original) {
    if (name.find(".bad") != std::string::npos) continue;
    // Each file stands in the backup as a line with its name and size in bytes, then its untouched
    // content and a newline. A file x holding "abc" would give "file x 3", then "abc".
    EXPECT_NE(backupText.find("file " + name + " " + std::to_string(content.size()) + "\n" + content + "\n"),
              std::string::npos)
        << name;
  }
  engine.quit();

  const auto fresh = dir_ / "fresh";
  std::filesystem::create_directories(fresh);
  {
    // Declared before the engine that takes it, so it is destroyed after it.
    TestHost nextHost;
    ::engine::Engine next{nextHost};
    next.setPersistentDataPath(fresh.string());
    // Same order as in the fixture's SetUp: data path first, then the Config reset, then the
    // scenes.
    Config::resetPathForTests();
    registerGameScenes(next);
    next.loadScene("MainMenu");
    // The fixture's tap() and text() act on its own engine, so the second one needs its own pair.
    auto tapIn = [&](const std::string& name) {
      ::engine::Rect r = next.find(name)->screenRect();
      next.tapAt(r.x, r.y);
    };
    auto textIn = [&](const std::string& name) { return next.find(name)->get<::engine::Text>()->text(); };
    // A label with nothing to show holds a single space, not an empty string.
    EXPECT_EQ(textIn("ContinueTime"), " ") << "nothing here yet";
    tapIn("Settings");
    tapIn("Restore");
    EXPECT_EQ(next.textsAskedFor(), 1);
    next.receiveText(backupText);
    ASSERT_TRUE(next.find("RestoreQuestion")->activeInHierarchy());
    EXPECT_EQ(textIn("RestoreText"),
              "Replace the progress on this phone with this backup?\n3 games played; saved game: Hard, 00:01:15.");
    EXPECT_TRUE(filesIn(fresh).empty()) << "nothing written before the player says so";
    tapIn("RestoreConfirm");
    EXPECT_EQ(next.activeSceneName(), "MainMenu");

    std::map<std::string, std::string> restored = filesIn(fresh);
    std::map<std::string, std::string> kept = original;
    // Files moved aside as damaged are not part of a backup, so they are dropped from the expected
    // set.
    std::erase_if(kept, [](const auto& f) { return f.first.find(".bad") != std::string::npos; });
    // Names and bytes are compared together, so a missing file, an extra one or a single changed
    // byte all fail here.
    EXPECT_EQ(restored, kept);
    EXPECT_EQ(textIn("ContinueTime"), continueTime);
    EXPECT_EQ(textIn("ContinueLevel"), continueLevel);
    tapIn("Settings");
    EXPECT_EQ(textIn("SettingMistakesState"), "No limit") << "the settings in force, not only their file";
    tapIn("Backup");
    // Equal texts also show that nothing tied to the moment or the directory of the backup gets
    // into it.
    EXPECT_EQ(next.offeredFiles().back().text, backupText) << "a backup of the restored progress is the same";
    tapIn("SettingsClose");
    tapIn("Stats");
    for (const auto& [level, figures] : shown) {
      for (const auto& [figure, value] : figures) EXPECT_EQ(textIn("Stats" + level + figure), value) << level << figure;
    }
    next.quit();
  }
}

TEST_F(BackupFlow, ADamagedForeignOrNewerBackupIsRefusedWithNothingChanged) {
  playAProfile();
  const std::string good = makeBackup();
  std::string bitFlipped = good;
  // Flips the lowest bit of one byte in the middle. The text keeps its length, so checking the
  // length alone would miss the change.
  bitFlipped[good.size() / 2] ^= 0x01;
  std::string crlf;
  // Each newline grows to two bytes, as a mail program or editor might do it, and the sizes
  // written in the backup no longer fit. The statistics text alone does accept such line ends; a
  // backup does not.
  for (char c : good) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  using Files = std::vector<std::pair<std::string, std::string>>;
  // Builds the backup with the game's own writer, so the frame around the files is sound and the
  // refusal must come from their names or contents.
  auto made = [](Files files) { return backup::toText(backup::Backup{std::move(files)}); };

  struct Case {
    const char* what;
    std::string text;
    const char* says;
  } cases[] = {
      {"nothing at all", "", "This is not a backup of this game."},
      {"a note", "shopping: milk, eggs\n", "This is not a backup of this game."},
      {"the statistics file itself", "sudoku-statistics 1\n", "This is not a backup of this game."},
      {"a later version", "sudoku-backup 2" + good.substr(good.find('\n')), "newer version"},
      {"no version", "sudoku-backup one\n", "damaged"},
      {"cut short", good.substr(0, good.size() - 30), "damaged"},
      {"cut in a file", good.substr(0, good.size() / 2), "damaged"},
      {"a byte changed", bitFlipped, "damaged"},
      {"line ends changed", crlf, "damaged"},
      {"more after its end", good + "more\n", "damaged"},
      {"statistics that do not read", made({{stats::kFileName, "sudoku-statistics 1\nlevel Easy\n"}}), "statistics"},
      {"settings that do not read", made({{PlayerSettings::kFileName, "sudoku-settings 1\nsound loud\n"}}), "settings"},
      {"a saved game that does not play", made({{"%5Cboard_data.ini", "#time:1\n#level:Nowhere\n"}}), "saved game"},
      {"a file the game does not keep", made({{"passwords.txt", "x"}}), "damaged"},
      {"one file twice",
       made({{stats::kFileName, "sudoku-statistics 1\n"}, {stats::kFileName, "sudoku-statistics 1\n"}}), "damaged"},
      {"a file longer than the text", "sudoku-backup 1\nfile sudoku-settings.txt 900\nsudoku-settings 1\n", "damaged"},
  };
  // Taken once before the loop, so a change made by any refused text shows up in that case and
  // would go on showing in the later ones.
  const std::map<std::string, std::string> before = filesIn(dir_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    giveBackup(c.text);
    EXPECT_FALSE(visible("RestoreQuestion"));
    const std::string message = text("BackupMessage");
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
    EXPECT_NE(message.find("Nothing was changed."), std::string::npos) << message;
    // The next round taps Settings on the menu again, so the panel has to be closed first.
    tap("SettingsClose");
    EXPECT_EQ(filesIn(dir_), before);
  }
  EXPECT_EQ(text("ContinueTime"), "00:01:15");
}

TEST_F(BackupFlow, KeepMineAndATextNobodyAskedForChangeNothing) {
  playAProfile();
  const std::string mine = makeBackup();
  // Another profile's backup: one won game and nothing else.
  const std::string other = backup::toText(backup::Backup{
      {{stats::kFileName, "sudoku-statistics 1\nlevel Easy played 1 won 1 streak 1 best 60000 total 60000\n"}}});
  const std::map<std::string, std::string> before = filesIn(dir_);
  giveBackup(other);
  ASSERT_TRUE(visible("RestoreQuestion"));
  EXPECT_EQ(text("RestoreText"), "Replace the progress on this phone with this backup?\n1 game played; no saved game.");
  tap("RestoreCancel");
  EXPECT_FALSE(visible("RestoreQuestion"));
  EXPECT_EQ(text("BackupMessage"), "Nothing was changed.");
  // The request was used up by the text already received, so a second text with no new tap on
  // Restore must be ignored.
  engine.receiveText(other);
  EXPECT_FALSE(visible("RestoreQuestion")) << "only a text asked for is taken";
  tap("SettingsClose");
  EXPECT_EQ(filesIn(dir_), before);

  // Replaced at last: the files the backup does not hold are gone, the saved game first.
  giveBackup(other);
  tap("RestoreConfirm");
  EXPECT_FALSE(std::filesystem::exists(savedGame()));
  EXPECT_FALSE(std::filesystem::exists(dir_ / PlayerSettings::kFileName));
  EXPECT_EQ(text("ContinueTime"), " ");
  EXPECT_EQ(statsOf("Easy"), figures("1", "1", "00:01:00", "00:01:00", "1"));
  tap("Settings");
  EXPECT_EQ(text("SettingMistakesState"), "Three lives") << "no settings in the backup: the defaults";
  tap("SettingsClose");
  giveBackup(mine);
  // Restoring works in the other direction too: the first profile's saved game is back with its 75
  // seconds, shown as 00:01:15.
  tap("RestoreConfirm");
  EXPECT_EQ(text("ContinueTime"), "00:01:15");
}

TEST_F(BackupFlow, TheRunnerTakesABackupOutAndGivesItBackOnAnotherPhone) {
  const auto first = dir_ / "one" / "data";
  // The runner gets a whole session as a script. The echoed line marks where the listing of
  // offered files begins in the output.
  CliRun made =
      runCliIn(first, "scene MainMenu\ntap Easy\nframe 30\ntap Menu\ntap Settings\ntap Backup\necho ---\noffered\n");
  ASSERT_EQ(made.status, 0) << made.err;
  const size_t from = made.out.find("---\n");
  ASSERT_NE(from, std::string::npos) << made.out;
  const std::string listing = made.out.substr(from + 4);
  // The marker with its newline is 4 characters long. The first line of the listing names the file
  // and its size, and the rest is the backup itself, so the size must equal what is left.
  const std::string backupText = listing.substr(listing.find('\n') + 1);
  EXPECT_EQ(listing.rfind("offered sudoku-backup.txt (" + std::to_string(backupText.size()) + " bytes)\n", 0), 0u)
      << listing;
  std::ofstream(dir_ / "backup.txt", std::ios::binary) << backupText;

  const auto second = dir_ / "two" / "data";
  CliRun restored =
      runCliIn(second, "scene MainMenu\ntap Settings\ntap Restore\ngive-file " + (dir_ / "backup.txt").string() +
                           "\ntap RestoreConfirm\ntree ContinueTime\ngive-file /no/such/file\n");
  // The script's last line names a file that does not exist. The status reports it, but the lines
  // before it have run, so the restored time can still be checked.
  EXPECT_EQ(restored.status, 1) << "the missing file is an error of its line";
  // The first session ran one frame of 30 seconds before going back to the menu, and that time has
  // to arrive with the saved game.
  EXPECT_NE(restored.out.find("\"text\":\"00:00:30\""), std::string::npos) << restored.out;
  EXPECT_NE(restored.err.find("give-file: cannot read"), std::string::npos) << restored.err;
  EXPECT_EQ(slurp(second / "%5Cboard_data.ini"), slurp(first / "%5Cboard_data.ini"));
}

// What the saved game's play record says (its hints) travels with it, and a stale record of the
// phone the backup replaces does not stay behind.
TEST_F(BackupFlow, TheSavedGamesPlayRecordGoesWithItAndAStaleOneGoes) {
  startGame("Easy");
  tap("Hint");
  tap("Hint");
  tap("Menu");
  const std::filesystem::path record = dir_ / "sudoku-play-record.txt";
  ASSERT_TRUE(std::filesystem::exists(record));
  // Taken while the saved game and its record both exist, for use after the restore below has
  // removed them.
  const std::string withRecord = makeBackup();
  EXPECT_NE(withRecord.find("file sudoku-play-record.txt "), std::string::npos);
  const std::string kept = slurp(record);

  // Holds statistics only. Restoring it replaces the whole progress, so the play record has to go
  // along with the game it describes.
  const std::string noGame = backup::toText(backup::Backup{{{stats::kFileName, "sudoku-statistics 1\n"}}});
  giveBackup(noGame);
  tap("RestoreConfirm");
  EXPECT_FALSE(std::filesystem::exists(record)) << "no saved game, no record of one";
  giveBackup(withRecord);
  tap("RestoreConfirm");
  // The record comes back byte for byte although it was deleted in between, so it can only have
  // come from the backup.
  EXPECT_EQ(slurp(record), kept);
}
