// Text: a label whose text and colour can be read and set, drawn centred in its object's rectangle.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class TextAlign { Center, Left, Right };

class Text : public Component {
 public:
  using CopiedFromTemplates = Text;  // templates copied many times carry one
  ViewPart viewPart() const override { return ViewPart::Text; }
  const std::string& text() const { return text_; }
  void setText(std::string text);
  Color color() const { return color_; }
  void setColor(Color color);
  float fontSize() const { return fontSize_; }
  void setFontSize(float size);
  bool bold() const { return bold_; }
  void setBold(bool bold);
  TextAlign align() const { return align_; }
  void setAlign(TextAlign align);
  // Labels let taps through to the control beneath them unless told otherwise.
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool on) { raycastTarget_ = on; }
  // A label whose words may need more room than its rectangle: front ends that lay text out
  // wrap it inside its width and let its box grow downward from its top edge, and follow the
  // reader's text size all the way (other labels grow with it by a third at most).
  bool grows() const { return grows_; }
  void setGrows(bool on);

 private:
  std::string text_;
  Color color_ = Color::black();
  float fontSize_ = 40;
  bool bold_ = false;
  TextAlign align_ = TextAlign::Center;
  bool raycastTarget_ = false;
  bool grows_ = false;
};

}  // namespace engine
