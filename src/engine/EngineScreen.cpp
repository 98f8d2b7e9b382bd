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
    if (const Placement* p = o.placement(v)) {
      Placed at = place(*p, parentSize, parentIsScreen, o.rectSize(), o.localScale().x);
      if (p->place) o.setLocalPosition({at.position.x, at.position.y, o.localPosition().z});
      if (at.scale != o.localScale().x || at.scale != o.localScale().y) o.setLocalScale({at.scale, at.scale, at.scale});
      bool sized = o.hasRect() || p->size || p->sizing != Sizing::Keep;
      if (sized && !(o.hasRect() && at.size == o.rectSize())) o.setRectSize(at.size.x, at.size.y);
    }
    Vec2 size = o.hasRect() ? o.rectSize() : Vec2{};
    for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), size, false);
  };
  for (auto& root : sceneRoots_) visit(*root, screen_, true);
  for (auto& root : keptRoots_) visit(*root, screen_, true);
}

}  // namespace engine
