// Compiled with the game floor's include path by the build-system test in tests/CMakeLists.txt:
// the scenes sit above the game, so this include must not be found.
#include "scenes/GameScenes.h"
