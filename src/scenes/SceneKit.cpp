/*
 * Builds the objects of a scene and works out where they stand. The builders that make an object
 * go through node(), which gives it a position and size in reference units, then add components
 * and return a reference for the caller to set up further. The functions that return an
 * engine::Placement only fill in a value; it takes effect once placeIn() stores it on an object.
 */
#include "scenes/SceneKit.h"

#include "scenes/Palette.h"

namespace scenes {

using engine::Object;

Object& node(const char* name, Object* parent, engine::Vec2 pos, engine::Vec2 size) {
  Object& o = Object::create(name, parent);
  o.setLocalPosition({pos.x, pos.y, 0});
  o.setRectSize(size.x, size.y);
  return o;
}

Object& canvas() {
  Object& c = node("Canvas", nullptr, {kScreenWidth / 2, kScreenHeight / 2}, {kScreenWidth, kScreenHeight});
  placeIn(c, spanning({0, 0}, {1, 1}));
  return c;
}

engine::Text& label(const char* name, Object* parent, engine::Vec2 pos, engine::Vec2 size, const char* text,
                    float fontSize, engine::Color color, bool bold) {
  auto& t = node(name, parent, pos, size).add<engine::Text>();
  t.setText(text);
  t.setFontSize(fontSize);
  t.setColor(color);
  t.setBold(bold);
  return t;
}

engine::Image& image(const char* name, Object* parent, engine::Vec2 pos, engine::Vec2 size, engine::Color color,
                     const char* picture) {
  auto& i = node(name, parent, pos, size).add<engine::Image>();
  i.setColor(color);
  i.setPicture(picture);
  return i;
}

// Hover and selection keep the resting colour. A press takes red, green and blue to 80% and leaves
// alpha alone, so 0.5 becomes 0.4; disabling keeps the hue and cuts alpha to 40%.
engine::ColorBlock tints(engine::Color normal, float fade) {
  engine::ColorBlock block;
  block.normalColor = normal;
  block.highlightedColor = normal;
  block.selectedColor = normal;
  block.pressedColor = {normal.r * 0.8f, normal.g * 0.8f, normal.b * 0.8f, normal.a};
  block.disabledColor = {normal.r, normal.g, normal.b, normal.a * 0.4f};
  block.fadeDuration = fade;
  return block;
}

// Reuses the object's part if it has one, so a second call changes it instead of adding another.
// Role and name are both written each time: a call that leaves the name out blanks an earlier one.
engine::Accessible& accessible(Object& object, engine::Role role, const char* name) {
  engine::Accessible* a = object.get<engine::Accessible>();
  if (a == nullptr) a = &object.add<engine::Accessible>();
  a->setRole(role).setName(name);
  return *a;
}

engine::KeyBinding& bindKeys(Object& object, std::initializer_list<std::string_view> keys) {
  engine::KeyBinding* k = object.get<engine::KeyBinding>();
  if (k == nullptr) k = &object.add<engine::KeyBinding>();
  return k->setKeys(keys);
}

engine::Button& button(const char* name, Object* parent, engine::Vec2 pos, engine::Vec2 size, engine::Color fill,
                       const char* caption, float captionSize, engine::Color captionColor, const char* picture) {
  Object& o = node(name, parent, pos, size);
  auto& img = o.add<engine::Image>();
  img.setPicture(picture);
  // An empty picture name means a plain fill, which gets rounded corners. The first character is
  // read directly, so picture and caption may be empty but not null.
  img.setCornerRadius(*picture == '\0' ? 24 : 0);
  auto& b = o.add<engine::Button>();
  b.setColors(tints(fill));
  accessible(o, engine::Role::Button);
  if (*caption != '\0') {
    auto& text =
        label((std::string(name) + "Label").c_str(), &o, {0, 0}, size, caption, captionSize, captionColor, true);
    placeIn(text.gameObject(), spanning({0, 0}, {1, 1}));  // the caption fills its button
  }
  return b;
}

Object& modalPanel(const char* name, Object* parent, const char* cardName, engine::Vec2 cardSize, engine::Color card,
                   const char* title) {
  Object& panel = node(name, parent, {0, 0}, {kScreenWidth, kScreenHeight});
  panel.add<engine::Image>().setColor(palette::kBackdrop);
  placeIn(panel, spanning({0, 0}, {1, 1}));
  accessible(panel, engine::Role::Dialog, title).setModal(true);
  auto& c = image(cardName, &panel, {0, 0}, cardSize, card);
  c.setCornerRadius(36);
  // The card shrinks to fit a short screen, never grows; it is fitted as built, whatever shape an
  // earlier screen gave it.
  engine::Placement fitted = fitting({0, 0}, {1, 1}, {24, 24}, {-24, -24}, 1.0f);
  // With 24 units kept free on each side, a 1920 x 1080 screen leaves a height of 1032, so a card
  // 1200 high is scaled to 0.86.
  fitted.size = cardSize;
  placeIn(c.gameObject(), fitted);
  panel.setActive(false);
  return panel;
}

}  // namespace scenes

namespace scenes {

void placeIn(Object& o, engine::Placement portrait, engine::Placement landscape, engine::Placement wide) {
  o.setPlacement(engine::Variant::Portrait, portrait);
  o.setPlacement(engine::Variant::Landscape, landscape);
  o.setPlacement(engine::Variant::Wide, wide);
}

// Both anchors are the same point, so the box has no extent and only marks a position; without a
// size the object keeps its own.
engine::Placement at(engine::Vec2 anchor, engine::Vec2 offset, std::optional<engine::Vec2> size) {
  engine::Placement p;
  p.anchorMin = p.anchorMax = anchor;
  p.offsetMin = p.offsetMax = offset;
  p.size = size;
  return p;
}

// Offsets are added to the corners, so a margin inside the parent takes a positive offsetMin and a
// negative offsetMax.
engine::Placement spanning(engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 offsetMin,
                           engine::Vec2 offsetMax) {
  engine::Placement p;
  p.anchorMin = anchorMin;
  p.anchorMax = anchorMax;
  p.offsetMin = offsetMin;
  p.offsetMax = offsetMax;
  p.sizing = engine::Sizing::Stretch;
  return p;
}

engine::Placement fitting(engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 offsetMin,
                          engine::Vec2 offsetMax, std::optional<float> maxScale) {
  engine::Placement p = spanning(anchorMin, anchorMax, offsetMin, offsetMax);
  p.sizing = engine::Sizing::Fit;
  p.scale = maxScale;
  return p;
}

engine::ScreenDesigns screenDesigns() {
  engine::ScreenDesigns d;
  d.reference = {kScreenWidth, kScreenHeight};
  // In the order portrait, landscape, wide; the wide design is 3:4, between the other two in
  // shape.
  d.variants = {engine::Vec2{1080, 1920}, engine::Vec2{1920, 1080}, engine::Vec2{1080, 1440}};
  return d;
}

}  // namespace scenes
