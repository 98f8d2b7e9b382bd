// The screen: the viewport a front end reports, the layout variant it picks, and the
// placements applied to the scene tree.
#include "engine/Engine.h"

namespace engine {

bool Engine::setViewport(float width, float height) {
  std::optional<ScreenChoice> choice = chooseScreen(designs_, width, height);
  if (!choice) return false;
  if (variant_ == choice->variant && screen_ == choice->screen) return true;
  variant_ = choice->variant;
  screen_ = choice->screen;
  markLayout();
  return true;
}

void Engine::markLayout() {
  if (!variant_) return;
  layoutDirty_ = true;
  if (dispatchDepth_ == 0) applyLayout();
}

void Engine::applyLayout() {
  layoutDirty_ = false;
  if (!variant_) return;
  const Variant v = *variant_;
  // Parents first: a child's box is drawn from its parent's rectangle as just placed.
  Callback<void(Object&, Vec2, bool)> visit = [&](Object& o, Vec2 parentSize, bool parentIsScreen) {
    const Placement* p = o.placement(v);
    if (p != nullptr || o.layoutMemory_) {
      const Shape now{{o.position_.x, o.position_.y}, o.scale_, o.hasRect_ ? std::optional(o.rectSize_) : std::nullopt};
      if (!o.layoutMemory_) o.layoutMemory_ = std::make_unique<LayoutMemory>(LayoutMemory{now, now});
      const Shape to = layOut(*o.layoutMemory_, p, now, parentSize, parentIsScreen);
      if (to.position != now.position) o.setLocalPosition({to.position.x, to.position.y, o.position_.z});
      if (to.scale != now.scale) o.setLocalScale(to.scale);
      if (to.size && to.size != now.size) o.setRectSize(to.size->x, to.size->y);
      if (!to.size && now.size) o.clearRect();
    }
    Vec2 size = o.hasRect() ? o.rectSize() : Vec2{};
    for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), size, false);
  };
  for (auto& root : sceneRoots_) visit(*root, screen_, true);
  for (auto& root : keptRoots_) visit(*root, screen_, true);
}

}  // namespace engine
