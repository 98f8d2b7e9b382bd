// A small scene that shows the engine at work without the game: a label and a button that counts taps.
#pragma once

namespace engine {
class Engine;
}

namespace headless {
void registerDemoScene(engine::Engine& engine);
}
