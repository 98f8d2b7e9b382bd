// Small builders for scene data: labels, images, buttons and panels placed in screen units.
//
// The reference screen is 1080 x 1920 (portrait), y up. Every scene has a root "Canvas" at the
// screen centre, so positions given to these builders are relative to the centre of the screen
// (or of the parent object).
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Accessible.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Layout.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace scenes {

// The builders take names and texts as plain character pointers (a name made at run time passes
// its c_str()): a call with literals then makes no string of its own, each of which would be
// made, freed and cleaned up on failure at every call. A builder makes the one string it keeps.

constexpr float kScreenWidth = 1080;
constexpr float kScreenHeight = 1920;

// An empty object with a layout rectangle.
engine::Object& node(const char* name, engine::Object* parent, engine::Vec2 pos, engine::Vec2 size);

// The root of a screen: a full-screen rectangle centred on the screen.
engine::Object& canvas();

engine::Text& label(const char* name, engine::Object* parent, engine::Vec2 pos, engine::Vec2 size, const char* text,
                    float fontSize, engine::Color color, bool bold = false);

engine::Image& image(const char* name, engine::Object* parent, engine::Vec2 pos, engine::Vec2 size, engine::Color color,
                     const char* picture = "");

// Colours of a control at rest: its fill, and a slightly darker press.
engine::ColorBlock tints(engine::Color normal, float fade = 0.1f);

// What a screen reader says of an object: its role and, where its visible texts do not say it
// well, its name. Set a source on the result when the words follow the game.
engine::Accessible& accessible(engine::Object& object, engine::Role role, const char* name = "");

// The keyboard keys that act as a tap on a control.
engine::KeyBinding& bindKeys(engine::Object& object, std::initializer_list<std::string_view> keys);

// A button with a fill (or picture) and an optional caption child named NAME + "Label". A screen
// reader calls it by its caption unless given another name (accessible()).
engine::Button& button(const char* name, engine::Object* parent, engine::Vec2 pos, engine::Vec2 size,
                       engine::Color fill, const char* caption, float captionSize, engine::Color captionColor,
                       const char* picture = "");

// A hidden full-screen panel whose translucent backdrop takes every tap meant for what lies
// behind it, with a card in the middle (its child cardName). Returns the panel. To a screen reader
// it is a modal dialog called `title`.
engine::Object& modalPanel(const char* name, engine::Object* parent, const char* cardName, engine::Vec2 cardSize,
                           engine::Color card, const char* title = "");

// Layout variants: where an object stands on a portrait, a landscape and a wide screen. Anchors
// are points of the parent's rectangle, (0, 0) its bottom left and (1, 1) its top right; the
// canvas's parent is the screen. Until a front end reports a viewport the reference layout
// above stands. The placements are taken by value: a caller may pass the object's own (from
// placement()), which the first setPlacement here would otherwise leave dangling.
void placeIn(engine::Object& o, engine::Placement portrait, engine::Placement landscape, engine::Placement wide);
inline void placeIn(engine::Object& o, const engine::Placement& every) { placeIn(o, every, every, every); }

// A point of the parent's rectangle moved by offset; the object keeps its size or takes size.
engine::Placement at(engine::Vec2 anchor, engine::Vec2 offset = {}, std::optional<engine::Vec2> size = {});
// The box between two points of the parent, each moved by its offset: the object fills it.
engine::Placement spanning(engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 offsetMin = {},
                           engine::Vec2 offsetMax = {});
// The same box: the object keeps its shape and is scaled to fit inside it, up to maxScale.
engine::Placement fitting(engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 offsetMin = {},
                          engine::Vec2 offsetMax = {}, std::optional<float> maxScale = {});

// The design screens of the three variants (portrait, landscape, wide).
engine::ScreenDesigns screenDesigns();

}  // namespace scenes
