#include "scenes/SceneKit.h"

#include "scenes/Palette.h"

namespace scenes {

using engine::Object;

Object& node(const std::string& name, Object* parent, engine::Vec2 pos, engine::Vec2 size) {
  Object& o = Object::create(name, parent);
  o.setLocalPosition({pos.x, pos.y, 0});
  o.setRectSize(size.x, size.y);
  return o;
}

Object& canvas() {
  return node("Canvas", nullptr, {kScreenWidth / 2, kScreenHeight / 2}, {kScreenWidth, kScreenHeight});
}

engine::Text& label(const std::string& name, Object* parent, engine::Vec2 pos, engine::Vec2 size,
                    const std::string& text, float fontSize, engine::Color color, bool bold) {
  auto& t = node(name, parent, pos, size).add<engine::Text>();
  t.setText(text);
  t.setFontSize(fontSize);
  t.setColor(color);
  t.setBold(bold);
  return t;
}

engine::Image& image(const std::string& name, Object* parent, engine::Vec2 pos, engine::Vec2 size, engine::Color color,
                     const std::string& picture) {
  auto& i = node(name, parent, pos, size).add<engine::Image>();
  i.setColor(color);
  i.setPicture(picture);
  return i;
}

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

engine::Button& button(const std::string& name, Object* parent, engine::Vec2 pos, engine::Vec2 size, engine::Color fill,
                       const std::string& caption, float captionSize, engine::Color captionColor,
                       const std::string& picture) {
  Object& o = node(name, parent, pos, size);
  auto& img = o.add<engine::Image>();
  img.setPicture(picture);
  img.setCornerRadius(picture.empty() ? 24 : 0);
  auto& b = o.add<engine::Button>();
  b.setColors(tints(fill));
  if (!caption.empty()) label(name + "Label", &o, {0, 0}, size, caption, captionSize, captionColor, true);
  return b;
}

Object& modalPanel(const std::string& name, Object* parent, const std::string& cardName, engine::Vec2 cardSize,
                   engine::Color card) {
  Object& panel = node(name, parent, {0, 0}, {kScreenWidth, kScreenHeight});
  panel.add<engine::Image>().setColor(palette::kBackdrop);
  auto& c = image(cardName, &panel, {0, 0}, cardSize, card);
  c.setCornerRadius(36);
  panel.setActive(false);
  return panel;
}

}  // namespace scenes
