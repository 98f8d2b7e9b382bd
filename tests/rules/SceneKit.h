// A tiny world for the game-screen tests: a main menu that holds the two survivors (settings and
// the sound player), a game scene built by each test, small helpers for labels, panels and
// controls, a recorder of the bus traffic, and a saved-game file written in the game's format.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "TestHost.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "game/events/BusProbe.h"
#include "game/events/GameEvents.h"
#include "game/settings/GameSettings.h"
#include "save/Config.h"
#include "screens/AudioManager.h"

namespace kit {

using engine::Object;

inline Object& panel(const std::string& name, Object* parent = nullptr, bool active = true) {
  Object& o = Object::create(name, parent);
  o.setRectSize(600, 400);
  o.add<engine::Image>();
  o.setActive(active);
  return o;
}

inline engine::Text& label(const std::string& name, Object* parent = nullptr, const std::string& text = "") {
  Object& o = Object::create(name, parent);
  o.setRectSize(300, 80);
  auto& t = o.add<engine::Text>();
  t.setText(text);
  return t;
}

// A control: a tappable rectangle with an image for the control to tint.
template <class Control>
Control& control(const std::string& name, Object* parent = nullptr) {
  Object& o = Object::create(name, parent);
  o.setRectSize(120, 120);
  o.add<engine::Image>();
  return o.add<Control>();
}

// Everything the controls and the board would hear, as short lines in order.
struct BusRecorder {
  std::vector<std::string> lines;
  bool finished_answer = false;
  std::function<void(int)> during_update;  // runs inside UpdateSquareNumber

  static void update(BusRecorder* r, int n) {
    r->lines.push_back("update " + std::to_string(n));
    if (r->during_update) r->during_update(n);
  }
  static bool finished(BusRecorder* r, int n) {
    r->lines.push_back("finished? " + std::to_string(n));
    return r->finished_answer;
  }
  static void notes(BusRecorder* r, bool on) { r->lines.push_back(on ? "notes on" : "notes off"); }
  static void clear(BusRecorder* r) { r->lines.push_back("clear"); }
  static void gameOver(BusRecorder* r) { r->lines.push_back("game over"); }

  void listen() {
    GameEvents::OnUpdateSquareNumber.subscribe(GameEvents::UpdateSquareNumber::bind<&update>(this));
    GameEvents::OnIsNumberFinished.subscribe(GameEvents::IsNumberFinished::bind<&finished>(this));
    GameEvents::OnNotesActive.subscribe(GameEvents::NotesActive::bind<&notes>(this));
    GameEvents::OnClearNumber.subscribe(GameEvents::ClearNumber::bind<&clear>(this));
    GameEvents::OnGameOver.subscribe(GameEvents::GameOver::bind<&gameOver>(this));
  }
};

// The saved-game file as the game writes it (the worked layout), with the three values the game
// screen's rules read put in.
inline void writeSavedGame(const std::string& time, const std::string& level, int errors) {
  std::ofstream out(Config::dataFilePath(), std::ios::binary | std::ios::trunc);
  out << "#time:" << time << "\n#level:" << level << "\n#errors:" << errors << "\n#board_index:0\n"
      << "#unsolved:2,1,4,5,0,8,0,3,0,3,0,0,5,1,0,8,0,0,0,8,0,0,0,9,0,0,6,0,0,1,8,0,0,6,0,0,0,0,3,2,5,6,4,"
         "0,0,0,0,6,0,0,7,2,0,0,9,0,0,7,0,0,0,4,0,0,0,5,0,8,4,0,0,2,0,4,0,0,0,0,7,1,0,\n"
      << "#solved:2,1,4,6,7,8,9,3,5,3,6,9,5,1,2,8,7,4,5,8,7,4,3,9,1,2,6,4,2,1,8,9,3,6,5,7,7,9,3,2,5,6,4,8,1,"
         "8,5,6,1,4,7,2,9,3,9,3,2,7,6,1,5,4,8,1,7,5,9,8,4,3,6,2,6,4,8,3,2,5,7,1,9,\n"
      << "#square_note:4:6,7,\n#square_note:80:5,9,\n";
}

// The main menu holds the settings and the sound player, which then outlive every load; each test
// builds its own "GameScene" (and, where it needs one, its own "MainMenu").
class GameWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    bus_probe::clearAll();
    engine::Log::clear();
    data_dir_ =
        std::filesystem::temp_directory_path() / ("sudoku-screens-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(data_dir_);
    engine.setPersistentDataPath(data_dir_.string());
    Config::resetPathForTests();
    engine.registerScene("MainMenu", [this] {
      survivors();
      if (menu_) menu_();
    });
    engine.loadScene("MainMenu");
  }
  void TearDown() override {
    bus_probe::clearAll();
    std::filesystem::remove_all(data_dir_);
    Config::resetPathForTests();
  }

  static void survivors() {
    Object::create("GameSettings").add<GameSettings>();
    Object::create("AudioManager").add<AudioManager>().ButtonClick = engine::AudioClip{"click"};
  }

  // Builds and loads the game scene.
  void playScene(std::function<void()> build) {
    engine.registerScene("GameScene", std::move(build));
    engine.loadScene("GameScene");
  }

  GameSettings& settings() { return *GameSettings::Instance; }
  size_t clicks() const { return engine.playedSounds().size(); }

  TestHost host;

  engine::Engine engine{host};
  std::function<void()> menu_;
  std::filesystem::path data_dir_;
};

}  // namespace kit
