// The same floor reaching down, which must compile: the engine and the bank lie below the game.
#include "board/Grid.h"
#include "engine/Engine.h"
#include "puzzles/GameLevels.h"
