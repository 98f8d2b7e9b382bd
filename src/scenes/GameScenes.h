// The game's two screens, registered with an engine under the names the game loads them by.
#pragma once

#include <string>

namespace engine {
class Engine;
}

// Registers "MainMenu", "GameScene" and "PuzzleEntry", says which starts (the menu) and what
// each needs of a front end: the game screen wants the hint finder at hand ("hints"), the
// entry board takes a text asked for as a puzzle ("puzzle-text") rather than a backup.
void registerGameScenes(engine::Engine& engine);
// The screen a player most often opens from the first one (the game screen, as its start leaves
// it before a puzzle is dealt), for a front end to build in an engine of its own through
// Engine::buildAsleep and drop again: the code that builds and writes it is then compiled before
// the player's tap needs it.
void buildScreenAhead();

// What a front end may hand the game before its first scene, from its command line or its page.
// The day whose puzzle the menu's Daily deals, "YYYY-MM-DD"; false, and nothing fixed, for a text
// that names no real day.
bool fixGameDate(const std::string& date);
// An 81-character puzzle for the main menu to open as a link would, when it starts.
void openPuzzleLink(std::string text);
// Every built-in puzzle, one a line: level, position, the 81 givens and the 81-digit solution.
std::string puzzleBankText();
