// Input and hit tests: keys for the next frame, where a tap lands, and the control it goes to.
#include <algorithm>
#include <memory>

#include "engine/Engine.h"
#include "engine/Guarded.h"
#include "engine/Image.h"
#include "engine/Selectable.h"
#include "engine/Text.h"

namespace engine {

using detail::guarded;

bool Engine::keyDown(Key key) const {
  return std::find(keysThisFrame_.begin(), keysThisFrame_.end(), key) != keysThisFrame_.end();
}

void Engine::pressKey(Key key) { keysNextFrame_.push_back(key); }

namespace {
bool isRaycastTarget(const Object& o) {
  for (size_t i = 0; i < o.componentCount(); ++i) {
    const Component* c = o.componentAt(i);
    if (c == nullptr || c->removed() || !c->isEnabled()) continue;
    if (auto* image = Object::as<const Image>(c); image && image->raycastTarget()) return true;
    if (auto* text = Object::as<const Text>(c); text && text->raycastTarget()) return true;
    if (Object::as<const Selectable>(c)) return true;
  }
  return false;
}

// Draw order is tree order (parents under children, later siblings over earlier ones), so the
// topmost object under a point is the last one in tree order: walk it backwards.
Object* hitIn(Object& o, Vec3 parentPos, Vec3 parentScale, float x, float y) {
  if (!o.activeSelf()) return nullptr;
  Vec3 lp = o.localPosition(), ls = o.localScale();
  Vec3 pos{parentPos.x + parentScale.x * lp.x, parentPos.y + parentScale.y * lp.y, 0};
  Vec3 scale{parentScale.x * ls.x, parentScale.y * ls.y, parentScale.z * ls.z};
  for (size_t i = o.childCount(); i-- > 0;) {
    if (Object* hit = hitIn(*o.child(i), pos, scale, x, y)) return hit;
  }
  // The rectangle first: it is cheap, and rules out nearly every object before its components
  // are looked at.
  if (o.hasRect()) {
    Rect r{pos.x, pos.y, o.rectSize().x * scale.x, o.rectSize().y * scale.y};
    if (r.contains(x, y) && isRaycastTarget(o)) return &o;
  }
  return nullptr;
}
}  // namespace

Object* Engine::hitTest(float x, float y) const {
  for (auto* roots : {&keptRoots_, &sceneRoots_}) {
    for (size_t i = roots->size(); i-- > 0;) {
      if (Object* hit = hitIn(*(*roots)[i], {0, 0, 0}, {1, 1, 1}, x, y)) return hit;
    }
  }
  return nullptr;
}

bool Engine::deliver(Object& hit, bool submit) {
  // The tap goes to the first switched-on control from the hit object up through its parents;
  // a backdrop with no control above it simply takes the tap.
  for (Object* o = &hit; o != nullptr; o = o->parent()) {
    for (size_t i = 0; i < o->componentCount(); ++i) {
      auto* control = Object::as<Selectable>(o->componentAt(i));
      if (control == nullptr || !control->isActiveAndEnabled()) continue;
      if (!control->interactable()) return false;
      // What a control says of itself (a toggle's state) is asked again after every tap on it.
      journal_.mark(*o, kLook);
      guarded(*control, submit ? "onSubmit" : "onPointerClick",
              [&] { submit ? control->onSubmit() : control->onPointerClick(); });
      return true;
    }
  }
  return false;
}

Object* Engine::tapAt(float x, float y) {
  if (quit_) return nullptr;
  Object* hit = nullptr;
  std::weak_ptr<Object> stillThere;
  {
    Dispatch d(*this);
    hit = hitTest(x, y);
    if (hit != nullptr) {
      stillThere = hit->weak_from_this();
      deliver(*hit, false);
    }
  }
  runQuietWork();
  // The tap may have removed what it landed on (a control that opens another screen takes its
  // whole scene with it), and the end of the dispatch freed it: that is answered as none.
  if (hit == nullptr || stillThere.expired() || hit->removed()) return nullptr;
  return hit;
}

bool Engine::tapObject(Object& object) { return pressObject(object, false); }
bool Engine::submitObject(Object& object) { return pressObject(object, true); }

bool Engine::pressObject(Object& object, bool submit) {
  if (quit_) return false;
  bool taken = false;
  {
    Dispatch d(*this);
    auto* control = object.get<Selectable>();
    if (control != nullptr && control->acceptsInput()) {
      guarded(*control, submit ? "onSubmit" : "onPointerClick",
              [&] { submit ? control->onSubmit() : control->onPointerClick(); });
      taken = true;
    }
  }
  runQuietWork();
  return taken;
}

}  // namespace engine
