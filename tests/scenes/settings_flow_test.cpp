// The player's settings through the real scenes: each at its default leaves the game as it always
// was, each at its other value changes exactly what it says, and they are kept across a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TestHost.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "headless/CliRunner.h"
#include "save/Config.h"
#include "save/PlayerSettings.h"
#include "save/SaveKit.h"
#include "scenes/GameScenes.h"
#include "scenes/StatsKit.h"

namespace {

// Drives the real scenes through taps on named controls and reads results back from what the
// engine recorded: labels, pictures, camera colour, sounds and vibrations. Sound and vibration
// counts keep growing during a test, so a test takes a baseline just before the part it measures.
// A setting is changed only from the main menu, through flip, and its effect is then looked for in
// a newly started game.
class SettingsFlow : public StatsSceneFixture {
 protected:
  SettingsFlow() : StatsSceneFixture(3) {}

  // Flips one toggle on the settings panel, from the main menu, and comes back to the menu.
  void flip(const std::string& toggle) {
    // Loading the menu leaves whatever scene was running, so flip can be called in mid-game. It
    // inverts the current value rather than setting one: a second call with the same name puts the
    // setting back.
    engine.loadScene("MainMenu");
    tap("Settings");
    tap(toggle);
    tap("SettingsClose");
  }
  size_t sounds() const { return engine.playedSounds().size(); }
  bool labelGreen(int i) {
    return cell(i).gameObject().findChild("NumberText")->get<::engine::Text>()->color() == ::engine::Color::green();
  }
  std::string boardPicture() { return find("BoardPanel").get<::engine::Image>()->picture(); }
  ::engine::Color camera() { return ::engine::Camera::main()->backgroundColor(); }
  // A given cell: it holds a number from the start.
  int givenCell() {
    // Only right after a start is the result sure to be a given; once a number has been entered,
    // this may return the player's cell, since it takes the lowest filled index. With nothing
    // filled it returns -1, which callers don't check.
    for (int i = 0; i < 81; ++i) {
      if (cell(i).getNumber() != 0) return i;
    }
    return -1;
  }
};

}  // namespace

TEST_F(SettingsFlow, TheDefaultsAreTheGameAsItWas) {
  engine.loadScene("MainMenu");
  tap("Settings");
  EXPECT_EQ(text("SoundToggleState"), "On");
  EXPECT_EQ(text("VibrateToggleState"), "On");
  EXPECT_EQ(text("HighlightEqualToggleState"), "Off");
  EXPECT_EQ(text("SettingMistakesState"), "Three lives");
  EXPECT_EQ(text("SettingClockState"), "Shown");
  EXPECT_EQ(text("SettingNumberFirstState"), "Off");
  EXPECT_EQ(text("SettingLookState"), "Dark");
  tap("SettingsClose");
  EXPECT_FALSE(std::filesystem::exists(dir_ / PlayerSettings::kFileName)) << "nothing written until a change";

  // Sound: every menu action and number key clicks.
  startGame("Easy");
  const size_t before = sounds();
  const int empty = firstEmptyCell();
  enter(empty, cell(empty).getCorrectNumber());
  EXPECT_EQ(sounds(), before + 1);

  // Vibrate: a wrong number vibrates once, a right one never.
  EXPECT_TRUE(engine.vibrations().empty());
  const int other = firstEmptyCell();
  enter(other, cell(other).getCorrectNumber() % 9 + 1);
  EXPECT_EQ(engine.vibrations().size(), 1u);

  // Highlight: selecting a filled cell leaves every label white.
  tap("Cell" + std::to_string(givenCell()));
  for (int i = 0; i < 81; ++i) ASSERT_FALSE(labelGreen(i)) << i;

  // Look: the light look chosen here is not where the next game starts.
  tap("Theme");
  EXPECT_EQ(boardPicture(), "board-white");
  tap("Menu");
  startGame("Easy");
  EXPECT_EQ(boardPicture(), "board-black");
  EXPECT_EQ(camera(), ::engine::Color::black());
  EXPECT_FALSE(std::filesystem::exists(dir_ / PlayerSettings::kFileName)) << "no setting changed, no file";
}

// Files of earlier versions kept a switch that remembered the look last chosen; they read as the
// board look that switch started games in.
TEST(PlayerSettingsText, TheRememberedLookOfAnEarlierFileIsTheBoardLook) {
  struct Case {
    const char* lines;
    PlayerSettings::Look look;
  } cases[] = {
      {"remember-look on\nlook light\n", PlayerSettings::Look::LIGHT},
      {"remember-look on\nlook dark\n", PlayerSettings::Look::DARK},
      {"remember-look off\nlook light\n", PlayerSettings::Look::DARK},
      {"look light\n", PlayerSettings::Look::DARK},
      {"remember-look on\n", PlayerSettings::Look::DARK},
      // A board-look line, as this version writes, stands whatever the old lines say.
      {"remember-look on\nlook light\nboard-look phone\n", PlayerSettings::Look::AS_THE_PHONE},
      {"board-look dark\nremember-look on\nlook light\n", PlayerSettings::Look::DARK},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto v = PlayerSettings::parseText(std::string("sudoku-settings 1\nsound off\n") + c.lines, why);
    ASSERT_TRUE(v) << c.lines << why;
    EXPECT_EQ(v->look, c.look) << c.lines;
    EXPECT_FALSE(v->sound) << c.lines;
  }
}

TEST_F(SettingsFlow, ARememberedLightLookOfAnEarlierVersionStartsTheGameLight) {
  std::ofstream(dir_ / PlayerSettings::kFileName, std::ios::binary)
      << "sudoku-settings 1\nsound on\nvibrate on\nremember-look on\nhighlight-equal off\nlook light\n";
  engine.loadScene("MainMenu");
  tap("Settings");
  EXPECT_EQ(text("SettingLookState"), "Light");
  tap("SettingsClose");
  startGame("Medium");
  EXPECT_EQ(boardPicture(), "board-white");
  EXPECT_EQ(camera(), ::engine::Color::grey());
}

TEST_F(SettingsFlow, SoundOffSilencesEveryClickAndNothingElse) {
  engine.loadScene("MainMenu");
  tap("Settings");
  size_t before = sounds();
  tap("SoundToggle");
  EXPECT_EQ(text("SoundToggleState"), "Off");
  EXPECT_EQ(sounds(), before) << "switching the sound off is silent";
  tap("SettingsClose");
  startGame("Easy");
  // A new baseline: from here a wrong number, Pause and Resume must add nothing.
  before = sounds();
  const int empty = firstEmptyCell();
  enter(empty, cell(empty).getCorrectNumber() % 9 + 1);
  tap("Pause");
  tap("Resume");
  EXPECT_EQ(sounds(), before);
  EXPECT_EQ(engine.vibrations().size(), 1u) << "vibration does not follow the sound";
  flip("SoundToggle");
  // The tap on Settings is still silent, the toggle gives one click and the close two: 0 + 1 + 2 =
  // 3.
  EXPECT_EQ(sounds(), before + 3) << "switching it on clicks, and so does the close (twice, as every close)";
}

TEST_F(SettingsFlow, VibrateOffKeepsMistakesStill) {
  flip("VibrateToggle");
  startGame("Medium");
  const size_t before = sounds();
  loseAllLives();
  EXPECT_TRUE(visible("GameOverPanel"));
  EXPECT_TRUE(engine.vibrations().empty());
  EXPECT_EQ(sounds(), before + 3) << "the keys still click";
}

TEST_F(SettingsFlow, ALightBoardLookStartsEveryGameLightAndTheToggleSwapsOnlyThatScreen) {
  flip("SettingLook");
  startGame("Easy");
  EXPECT_EQ(boardPicture(), "board-white");
  EXPECT_EQ(camera(), ::engine::Color::grey());
  tap("Theme");  // back to dark, from the light look of the settings
  EXPECT_EQ(boardPicture(), "board-black");
  EXPECT_EQ(camera(), ::engine::Color::black());
  tap("Menu");
  startGame("Hard");
  EXPECT_EQ(boardPicture(), "board-white") << "the toggle's dark look was for that screen only";
  tap("Menu");

  // Dark again (light, as the phone, dark): the scene's own look is back.
  flip("SettingLook");
  flip("SettingLook");
  startGame("Easy");
  EXPECT_EQ(boardPicture(), "board-black");
}

TEST_F(SettingsFlow, AsThePhoneFollowsThePhonesLookAtTheStartAndWhilePlaying) {
  flip("SettingLook");
  flip("SettingLook");
  engine.loadScene("MainMenu");
  tap("Settings");
  EXPECT_EQ(text("SettingLookState"), "As the phone");
  tap("SettingsClose");
  engine.setPhoneLook(true);
  startGame("Easy");
  EXPECT_EQ(boardPicture(), "board-white");
  engine.setPhoneLook(false);
  EXPECT_EQ(boardPicture(), "board-black");
  EXPECT_EQ(camera(), ::engine::Color::black());
  engine.setPhoneLook(true);
  EXPECT_EQ(boardPicture(), "board-white");
  EXPECT_EQ(camera(), ::engine::Color::grey());
  // The toggle still swaps the look on the screen, until the phone changes again.
  tap("Theme");
  EXPECT_EQ(boardPicture(), "board-black");
  engine.setPhoneLook(false);
  EXPECT_EQ(boardPicture(), "board-black");
  engine.setPhoneLook(true);
  EXPECT_EQ(boardPicture(), "board-white");
}

TEST_F(SettingsFlow, TheMenuAndTheEntryBoardFollowTheBoardLookAtOnceAndWithThePhone) {
  struct Case {
    const char* look;
    bool phoneLight;
    bool light;
  } cases[] = {
      {"Dark", true, false}, {"Light", false, true}, {"As the phone", false, false}, {"As the phone", true, true}};
  engine.loadScene("MainMenu");
  tap("Settings");
  for (const Case& c : cases) {
    engine.setPhoneLook(c.phoneLight);
    for (int i = 0; i < 3 && text("SettingLookState") != c.look; ++i) tap("SettingLook");
    ASSERT_EQ(text("SettingLookState"), c.look);
    const ::engine::Color want = c.light ? ::engine::Color::grey() : ::engine::Color::black();
    EXPECT_EQ(camera(), want) << c.look << ", as the settings panel changes it";
    tap("SettingsClose");
    engine.loadScene("MainMenu");
    EXPECT_EQ(camera(), want) << c.look << ", a new menu";
    engine.loadScene("PuzzleEntry");
    EXPECT_EQ(camera(), want) << c.look << ", the entry board";
    EXPECT_EQ(find("EntryBoardPanel").get<::engine::Image>()->picture(), c.light ? "board-white" : "board-black")
        << c.look;
    engine.loadScene("MainMenu");
    tap("Settings");
  }
  // As the phone, on the menu and the entry board alike, the phone's changes show at once.
  engine.setPhoneLook(false);
  EXPECT_EQ(camera(), ::engine::Color::black());
  engine.setPhoneLook(true);
  EXPECT_EQ(camera(), ::engine::Color::grey());
  engine.loadScene("PuzzleEntry");
  engine.setPhoneLook(false);
  EXPECT_EQ(camera(), ::engine::Color::black());
  EXPECT_EQ(find("EntryBoardPanel").get<::engine::Image>()->picture(), "board-black");
  // Light chosen: the phone is not heard.
  engine.loadScene("MainMenu");
  tap("Settings");
  for (int i = 0; i < 3 && text("SettingLookState") != "Light"; ++i) tap("SettingLook");
  engine.setPhoneLook(true);
  engine.setPhoneLook(false);
  EXPECT_EQ(camera(), ::engine::Color::grey());
}

TEST_F(SettingsFlow, ThePhonesLookIsLeftAloneByTheOtherBoardLooks) {
  for (const char* look : {"Dark", "Light"}) {
    engine.setPhoneLook(false);
    startGame("Easy");
    const std::string before = boardPicture();
    EXPECT_EQ(before, std::string(look) == "Dark" ? "board-black" : "board-white") << look;
    engine.setPhoneLook(true);
    EXPECT_EQ(boardPicture(), before) << look;
    tap("Menu");
    flip("SettingLook");
  }
}

TEST_F(SettingsFlow, HighlightEqualGreensTheSelectedNumberEverywhere) {
  flip("HighlightEqualToggle");
  startGame("Easy");
  const int given = givenCell();
  const int number = cell(given).getNumber();
  tap("Cell" + std::to_string(given));
  int green = 0;
  for (int i = 0; i < 81; ++i) {
    // Compares both ways: every cell with the number must be green, and every other cell, empty
    // ones included, must not be.
    EXPECT_EQ(labelGreen(i), cell(i).getNumber() == number) << i;
    green += labelGreen(i);
  }
  // The selected cell alone would give 1, so at least one more cell must have lit up.
  EXPECT_GE(green, 2);
  // An empty cell highlights nothing, and the greens of the last tap are gone.
  tap("Cell" + std::to_string(firstEmptyCell()));
  // Empty cells all hold 0, so this also catches them being matched with each other as equal
  // numbers.
  for (int i = 0; i < 81; ++i) ASSERT_FALSE(labelGreen(i)) << i;
}

TEST_F(SettingsFlow, SettingsSurviveARestartAndADamagedFileGivesTheDefaults) {
  flip("SoundToggle");
  flip("HighlightEqualToggle");
  const std::string file = (dir_ / PlayerSettings::kFileName).string();
  {
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "sudoku-settings 1\nsound off\nvibrate on\nhighlight-equal on\nmistakes three-lives\nclock shown\n"
              "number-first off\nboard-look dark\nlanguage phone\n");
  }
  engine.quit();
  auto stateIn = [](::engine::Engine& e, const std::string& toggle) {
    ::engine::Rect r = e.find("Settings")->screenRect();
    e.tapAt(r.x, r.y);
    return e.find(toggle + "State")->get<::engine::Text>()->text();
  };
  {
    TestHost nextHost;
    ::engine::Engine next{nextHost};
    next.setPersistentDataPath(dir_.string());
    Config::resetPathForTests();
    registerGameScenes(next);
    next.loadScene("MainMenu");
    EXPECT_EQ(stateIn(next, "SoundToggle"), "Off");
    EXPECT_EQ(next.find("HighlightEqualToggleState")->get<::engine::Text>()->text(), "On");
    next.quit();
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "sudoku-settings 1\nsound maybe\n";
  ::engine::Log::clear();
  {
    TestHost nextHost;
    ::engine::Engine next{nextHost};
    next.setPersistentDataPath(dir_.string());
    registerGameScenes(next);
    next.loadScene("MainMenu");
    EXPECT_EQ(stateIn(next, "SoundToggle"), "On");
    EXPECT_FALSE(savekit::newestAside(dir_, PlayerSettings::kFileName).empty());
    bool logged = false;
    for (const auto& line : ::engine::Log::lines()) logged |= line.text.find("Settings file") != std::string::npos;
    EXPECT_TRUE(logged);
    next.quit();
  }
}

TEST(PlayerSettingsText, NamesAndValues) {
  std::string why;
  PlayerSettings::Values v;
  v.look = PlayerSettings::Look::AS_THE_PHONE;
  v.mistakes = PlayerSettings::Mistakes::NO_LIMIT;
  v.clock_shown = false;
  v.number_first = true;
  EXPECT_EQ(PlayerSettings::parseText(PlayerSettings::toText(v), why), v) << why;
  // Missing lines keep their defaults; a name of a later version is passed over.
  PlayerSettings::Values quiet;
  quiet.vibrate = false;
  EXPECT_EQ(PlayerSettings::parseText("sudoku-settings 1\nvibrate off\nconfetti on\n", why), quiet) << why;
  for (const char* bad :
       {"", "sudoku-settings 2\n", "sudoku-settings 1\nsound\n", "sudoku-settings 1\nsound yes\n",
        "sudoku-settings 1\nlook grey\n", "sudoku-settings 1\nmistakes five\n", "sudoku-settings 1\nboard-look grey\n",
        "sudoku-settings 1\nclock on\n", "sudoku-settings 1\nremember-look maybe\n"}) {
    EXPECT_FALSE(PlayerSettings::parseText(bad, why)) << bad;
  }
}

TEST_F(SettingsFlow, TheRunnerReachesEveryNewControlAndASecondRunFindsWhatTheFirstChose) {
  const auto data = dir_ / "cli" / "data";
  CliRun first =
      runCliIn(data,
               "scene MainMenu\ntap Settings\ntap VibrateToggle\ntree VibrateToggleState\ntap SettingsClose\n"
               "tap Stats\ntree StatsEasyStreak\ntap StatsReset\ntap StatsResetConfirm\nkey back\nframe\n"
               "tap Easy\nvibrations\n");
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.out.find("\"name\":\"VibrateToggleState\""), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("\"text\":\"Off\""), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("\"text\":\"0\""), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("vibrations: 0 (0 new)"), std::string::npos) << first.out;

  // This run never touches the toggle, and the default is On, so Off can only come from what the
  // first run left in the shared data folder.
  CliRun second = runCliIn(data, "scene MainMenu\ntap Settings\ntree VibrateToggleState\n");
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_NE(second.out.find("\"text\":\"Off\""), std::string::npos) << second.out;
}
