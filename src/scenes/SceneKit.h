// Small builders for scene data: labels, images, buttons and panels placed in screen units.
//
// The reference screen is 1080 x 1920 (portrait), y up. Every scene has a root "Canvas" at the
// screen centre, so positions given to these builders are relative to the centre of the screen
// (or of the parent object).
#pragma once

#include <functional>
#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace scenes {

constexpr float kScreenWidth = 1080;
constexpr float kScreenHeight = 1920;

// An empty object with a layout rectangle.
engine::Object& node(const std::string& name, engine::Object* parent, engine::Vec2 pos, engine::Vec2 size);

// The root of a screen: a full-screen rectangle centred on the screen.
engine::Object& canvas();

engine::Text& label(const std::string& name, engine::Object* parent, engine::Vec2 pos, engine::Vec2 size,
                    const std::string& text, float fontSize, engine::Color color, bool bold = false);

engine::Image& image(const std::string& name, engine::Object* parent, engine::Vec2 pos, engine::Vec2 size,
                     engine::Color color, const std::string& picture = "");

// Colours of a control at rest: its fill, and a slightly darker press.
engine::ColorBlock tints(engine::Color normal, float fade = 0.1f);

// A button with a fill (or picture) and an optional caption child named NAME + "Label".
engine::Button& button(const std::string& name, engine::Object* parent, engine::Vec2 pos, engine::Vec2 size,
                       engine::Color fill, const std::string& caption, float captionSize, engine::Color captionColor,
                       const std::string& picture = "");

// A hidden full-screen panel whose translucent backdrop takes every tap meant for what lies
// behind it, with a card in the middle (its child cardName). Returns the panel.
engine::Object& modalPanel(const std::string& name, engine::Object* parent, const std::string& cardName,
                           engine::Vec2 cardSize, engine::Color card);

}  // namespace scenes
