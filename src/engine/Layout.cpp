/*
 * Turns a viewport into a variant and a screen, and a placement into a position, size and scale,
 * without touching the scene tree itself. The screen from chooseScreen is the parent size for root
 * objects. For each object layOut calls place if there is a placement, then stores the result in
 * the memory that its next call compares against.
 */
#include "engine/Layout.h"

#include <cmath>

namespace engine {

std::string_view variantName(Variant v) {
  switch (v) {
    case Variant::Landscape:
      return "landscape";
    case Variant::Wide:
      return "wide";
    default:
      return "portrait";
  }
}

std::optional<ScreenChoice> chooseScreen(const ScreenDesigns& designs, float width, float height) {
  if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) return std::nullopt;
  // Logarithms make ratios symmetric: 2:1 and 1:2 lie equally far from a square. With the default
  // designs a 1000 x 1000 viewport picks Wide (1080 x 1440), and 1.44 units per pixel give a 1440
  // x 1440 screen.
  const double shape = std::log(static_cast<double>(width) / height);
  std::optional<ScreenChoice> best;
  double bestDistance = 0;
  for (int i = 0; i < kVariantCount; ++i) {
    Vec2 d = designs.variants[static_cast<size_t>(i)];
    if (!(d.x > 0) || !(d.y > 0)) continue;
    double distance = std::fabs(shape - std::log(static_cast<double>(d.x) / d.y));
    if (best && distance >= bestDistance) continue;
    // The design scaled to fit inside the viewport; the screen is the viewport in those units.
    double unitsPerPixel = std::max(d.x / static_cast<double>(width), d.y / static_cast<double>(height));
    best = ScreenChoice{static_cast<Variant>(i),
                        {static_cast<float>(width * unitsPerPixel), static_cast<float>(height * unitsPerPixel)}};
    bestDistance = distance;
  }
  return best;
}

Placed place(const Placement& p, Vec2 parentSize, bool parentIsScreen, Vec2 size, float scale) {
  // The parent's rectangle in the coordinates its children are placed in.
  Vec2 lo = parentIsScreen ? Vec2{0, 0} : Vec2{-parentSize.x / 2, -parentSize.y / 2};
  auto at = [&](Vec2 anchor, Vec2 offset) {
    return Vec2{lo.x + anchor.x * parentSize.x + offset.x, lo.y + anchor.y * parentSize.y + offset.y};
  };
  Vec2 a = at(p.anchorMin, p.offsetMin), b = at(p.anchorMax, p.offsetMax);
  Vec2 centre{(a.x + b.x) / 2, (a.y + b.y) / 2};
  Vec2 box{std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  Placed out{centre, size, scale};
  switch (p.sizing) {
    case Sizing::Keep:
      if (p.size) out.size = *p.size;
      if (p.scale) out.scale = *p.scale;
      break;
    case Sizing::Stretch:
      if (p.scale) out.scale = *p.scale;
      // A zero or negative scale leaves the size alone, since it cannot be divided out.
      if (out.scale > 0) out.size = {box.x / out.scale, box.y / out.scale};
      break;
    case Sizing::Fit: {
      if (p.size) out.size = *p.size;
      // A 100 x 100 rectangle in a 300 x 200 box gets min(3, 2) = 2; a placement scale of 1.5 caps
      // that.
      float s = out.size.x > 0 && out.size.y > 0 ? std::min(box.x / out.size.x, box.y / out.size.y) : 1.0f;
      if (p.scale) s = std::min(s, *p.scale);
      out.scale = s;
      break;
    }
  }
  return out;
}

Shape layOut(LayoutMemory& memory, const Placement* p, const Shape& now, Vec2 parentSize, bool parentIsScreen) {
  Shape& built = memory.built;
  // Built at x 0 and left at 50: if it is still at 50, built stays 0; if the game moved it to 70,
  // built becomes 70.
  if (now.position != memory.left.position) built.position = now.position;
  if (now.scale != memory.left.scale) built.scale = now.scale;
  if (now.size != memory.left.size) built.size = now.size;
  Shape out = built;
  if (p != nullptr) {
    Placed at = place(*p, parentSize, parentIsScreen, built.size.value_or(Vec2{}), built.scale.x);
    if (p->place) out.position = at.position;
    // An unchanged uniform scale is not rewritten, so a built scale of (2, 2, 1) keeps its z.
    if (at.scale != built.scale.x || at.scale != built.scale.y) out.scale = {at.scale, at.scale, at.scale};
    if (built.size || p->size || p->sizing != Sizing::Keep) out.size = at.size;
  }
  memory.left = out;
  return out;
}

}  // namespace engine
