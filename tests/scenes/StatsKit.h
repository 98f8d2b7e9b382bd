// Gestures shared by the statistics and settings tests: solve or lose the game on the screen by
// taps, and read the statistics panel as the player sees it.
#pragma once

#include <map>
#include <string>

#include "board/GridSquare.h"
#include "scenes/SceneFixture.h"

class StatsSceneFixture : public SceneFixture {
 protected:
  explicit StatsSceneFixture(uint64_t seed) : SceneFixture(seed) {}

  GridSquare& cell(int i) { return *find("Cell" + std::to_string(i)).get<GridSquare>(); }
  void enter(int i, int number) {
    tap("Cell" + std::to_string(i));
    tap("Key" + std::to_string(number));
  }
  int firstEmptyCell() {
    for (int i = 0; i < 81; ++i) {
      if (cell(i).getNumber() == 0) return i;
    }
    return -1;
  }
  // Every empty or wrong cell gets its solution, by taps.
  void solve() {
    for (int i = 0; i < 81; ++i) {
      if (cell(i).getNumber() != cell(i).getCorrectNumber()) enter(i, cell(i).getCorrectNumber());
    }
  }
  // Wrong numbers into one empty cell until the game-over panel comes up. Each is another number: the one a cell
  // already shows is no new mistake.
  void loseAllLives() {
    const int i = firstEmptyCell();
    tap("Cell" + std::to_string(i));
    for (int k = 1; k < 9 && !find("GameOverPanel").activeInHierarchy(); ++k) {
      tap("Key" + std::to_string((cell(i).getCorrectNumber() + k - 1) % 9 + 1));
    }
  }
  // The figures of one level on the statistics panel, opened from the main menu and closed again.
  std::map<std::string, std::string> statsOf(const std::string& level) {
    if (engine.activeSceneName() != "MainMenu") engine.loadScene("MainMenu");
    tap("Stats");
    std::map<std::string, std::string> shown;
    for (const char* figure : {"Played", "Won", "Best", "Average", "Streak"}) {
      shown[figure] = text("Stats" + level + figure);
    }
    tap("StatsClose");
    return shown;
  }
  static std::map<std::string, std::string> figures(const std::string& played, const std::string& won,
                                                    const std::string& best, const std::string& average,
                                                    const std::string& streak) {
    return {{"Played", played}, {"Won", won}, {"Best", best}, {"Average", average}, {"Streak", streak}};
  }
  std::string savedGame() const { return (dir_ / "%5Cboard_data.ini").string(); }
};
