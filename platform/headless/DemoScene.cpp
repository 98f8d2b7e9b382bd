/*
 * Gives the engine a "Demo" scene as a builder lambda that makes a camera, a canvas and, under the
 * canvas, a label and a button. A click goes from the button's handler to the label through a raw
 * pointer, so the label's Text must outlive that handler.
 */
#include "DemoScene.h"

#include <string>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"

namespace headless {

void registerDemoScene(engine::Engine& engine) {
  engine.registerScene("Demo", [] {
    using namespace engine;
    Object::create("Main Camera").add<Camera>().setBackgroundColor({0.1f, 0.1f, 0.15f, 1});
    auto& canvas = Object::create("Canvas");
    canvas.setLocalPosition({540, 960, 0});
    canvas.setRectSize(1080, 1920);

    auto& label = Object::create("Counter", &canvas);
    label.setLocalPosition({0, 300, 0});
    label.setRectSize(800, 120);
    auto& text = label.add<Text>();
    text.setText("0 taps");
    text.setColor(Color::white());

    auto& button = Object::create("TapMe", &canvas);
    button.setRectSize(400, 160);
    button.add<Image>().setColor({0.2f, 0.5f, 0.9f, 1});
    auto* counter = &text;
    // The count lives in the closure itself: the first tap shows "1 tap", the second "2 taps".
    button.add<Button>().onClick([counter, taps = 0]() mutable {
      ++taps;
      counter->setText(std::to_string(taps) + (taps == 1 ? " tap" : " taps"));
      Log::info("tapped " + std::to_string(taps));
    });
  });
}

}  // namespace headless
