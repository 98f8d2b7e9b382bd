// A fixture that runs the real scenes in a fresh engine with its own data directory, and the
// player's gestures: taps at the centre of named objects, through the hit test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "TestHost.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "game/events/BusProbe.h"
#include "game/events/GameEvents.h"
#include "puzzles/SudokuData.h"
#include "save/Config.h"
#include "scenes/GameScenes.h"

class SceneFixture : public ::testing::Test {
 protected:
  explicit SceneFixture(uint64_t seed) : seed_(seed) {}

  void SetUp() override {
    bus_probe::clearAll();
    dir_ = std::filesystem::temp_directory_path() / ("sudoku-scenes-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine.setPersistentDataPath(dir_.string());
    Config::resetPathForTests();
    engine.seedRandom(seed_);
    registerGameScenes(engine);
    // A phone of the reference shape: the screens stand as their layout tables place them.
    const engine::Vec2 reference = engine.screenDesigns().reference;
    engine.setViewport(reference.x, reference.y);
    engine::Log::clear();
  }
  void TearDown() override {
    engine.quit();
    bus_probe::clearAll();
    Config::resetPathForTests();
    std::filesystem::remove_all(dir_);
  }

  engine::Object& find(const std::string& name) {
    engine::Object* o = engine.find(name);
    if (o == nullptr) throw std::runtime_error("no object " + name);
    return *o;
  }
  // A tap at the centre of the object, through the hit test, as a finger would.
  void tap(const std::string& name) {
    engine::Rect r = find(name).screenRect();
    engine.tapAt(r.x, r.y);
  }
  std::string text(const std::string& name) { return find(name).get<engine::Text>()->text(); }
  bool visible(const std::string& name) { return find(name).activeInHierarchy(); }

  // The board index of the last puzzle laid out, from the board's "Selected N Sudoku data" line.
  int selectedIndex() {
    int index = -1;
    for (const auto& line : engine::Log::lines()) {
      if (line.text.rfind("Selected ", 0) == 0) index = std::stoi(line.text.substr(9));
    }
    return index;
  }

  // A new game of the level from the menu, by tap; answers its puzzle.
  SudokuData::SudokuBoardData startGame(const std::string& level) {
    engine.loadScene("MainMenu");
    engine::Log::clear();
    tap(level);
    EXPECT_EQ(engine.activeSceneName(), "GameScene");
    const int index = selectedIndex();
    EXPECT_GE(index, 0);
    return SudokuData::Instance->sudoku_game.at(level).at(static_cast<size_t>(index));
  }

  TestHost host;

  engine::Engine engine{host};
  std::filesystem::path dir_;

 private:
  uint64_t seed_;
};
