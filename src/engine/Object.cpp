/*
 * Builds, copies, re-links and measures the nodes of the scene tree. A parent's child list, or one
 * of the engine's root lists, owns each linked object, while parent_ is a plain pointer back, so
 * both sides have to change together. Setters store the new value and then mark the engine's
 * journal or layout. Changes that can show or hide a subtree compare activeInHierarchy() before
 * and after, and call the engine's activation only when the answer differs and the lifecycle is
 * live. Copying makes all objects first and their components second, with g_remap set in between.
 */
#include "engine/Object.h"

#include "engine/Engine.h"
#include "engine/Throw.h"

namespace engine {

namespace {
// Points at instantiate()'s local list while components are being copied and is null otherwise, so
// a Ref copied at any other time keeps its target.
thread_local const std::vector<std::pair<const Object*, Object*>>* g_remap = nullptr;
}

namespace detail {
// A null answer tells Ref's copy constructor to keep the target it has, which is how references
// from a template to objects outside it survive the copy.
Object* remapped(const Object* original) {
  if (g_remap == nullptr) return nullptr;
  for (const auto& [from, to] : *g_remap) {
    if (from == original) return to;
  }
  return nullptr;
}
std::weak_ptr<Object> weakOf(Object* object) { return object->weak_from_this(); }
void throwGoneTarget() { throwLogicError("the object this refers to is gone (or was never set)"); }

}  // namespace detail

// Public because make_shared has to reach it; the private Passkey keeps other code from
// constructing an Object that no shared_ptr owns.
Object::Object(Passkey, std::string name) : name_(std::move(name)) {}
Object::~Object() = default;

Object& Object::create(std::string name, Object* parent) {
  Engine& e = Engine::current();
  auto object = std::make_shared<Object>(Passkey{}, std::move(name));
  e.registerObject(*object);
  Object& result = *object;
  if (parent != nullptr) {
    object->parent_ = parent;
    parent->children_.push_back(std::move(object));
    Journal::count(*parent);
  } else {
    e.addRoot(std::move(object));
  }
  return result;
}

Object& Object::create(const char* name, Object* parent) { return create(std::string(name), parent); }

// Searches depth first, an object's own slots before its children. Removed components are passed
// over because instantiate() leaves them out as well.
const Component* Object::firstUncopied(const Object& o) {
  for (const auto& slot : o.slots_) {
    if (slot.component && !slot.component->removed_ && slot.copy == nullptr) return slot.component.get();
  }
  for (const auto& child : o.children_) {
    if (const Component* c = firstUncopied(*child)) return c;
  }
  return nullptr;
}

Object& Object::instantiate(const Object& original, Object* parent) {
  // Checked before anything is made, so a template that cannot be copied leaves no half copy.
  if (const Component* c = firstUncopied(original)) {
    throwLogicError(c->typeName() + " cannot be copied from a template in this build");
  }
  Engine& e = Engine::current();
  std::vector<std::pair<const Object*, Object*>> copies;

  // First the objects, so that every reference into the template can be redirected...
  Callback<std::shared_ptr<Object>(const Object&)> cloneTree = [&](const Object& from) {
    auto to = std::make_shared<Object>(Passkey{}, from.name_);
    e.registerObject(*to);
    to->active_ = from.active_;
    to->position_ = from.position_;
    to->scale_ = from.scale_;
    to->hasRect_ = from.hasRect_;
    to->rectSize_ = from.rectSize_;
    // Shares the array instead of copying it. That holds because setPlacement() swaps in a new
    // array and leaves the shared one unchanged.
    to->placements_ = from.placements_;
    if (from.layoutMemory_) to->layoutMemory_ = std::make_unique<LayoutMemory>(*from.layoutMemory_);
    // Recorded before the children are visited, so the list runs parent first and the second pass
    // attaches components in that order.
    copies.emplace_back(&from, to.get());
    to->children_.reserve(from.children_.size());
    for (const auto& child : from.children_) {
      auto copy = cloneTree(*child);
      copy->parent_ = to.get();
      to->children_.push_back(std::move(copy));
    }
    return to;
  };
  ++e.instantiating_;
  std::shared_ptr<Object> root = cloneTree(original);

  // ...then the components, copied while the map is in force. Slots keep their positions, so a
  // reference to "the second component of X" names the same component in the copy.
  g_remap = &copies;
  for (const auto& [from, to] : copies) {
    to->slots_.reserve(from->slots_.size());
    for (const auto& slot : from->slots_) {
      if (slot.component && !slot.component->removed_) {
        // slot.copy is not null here, since firstUncopied() has passed the whole tree. A Ref being
        // copied may name a component that has no copy yet: it stores just the object and a slot
        // number, and looks the component up when used.
        to->attach(slot.copy(*slot.component), slot.copy, slot.typeName);
      } else {
        // An empty slot holds the place. If slot 1 of three was removed, the third component still
        // lands in slot 2, where redirected Refs look for it.
        to->slots_.push_back(Slot{nullptr, slot.copy, slot.typeName});
      }
    }
  }
  g_remap = nullptr;
  --e.instantiating_;

  Object& result = *root;
  if (parent != nullptr) {
    root->parent_ = parent;
    parent->children_.push_back(std::move(root));
    Journal::count(*parent);
  } else {
    e.addRoot(std::move(root));
  }
  // Waits until the copy is linked, because activeInHierarchy() depends on the new ancestors, and
  // until each object in the copy has its components.
  if (e.lifecycleLive() && result.activeInHierarchy()) e.activateSubtree(result);
  e.markLayout();
  return result;
}

void Object::remove(Object& object) { Engine::current().removeObject(object); }
void Object::remove(Component& component) { Engine::current().removeComponent(component); }

void Object::setName(std::string name) {
  name_ = std::move(name);
  Engine::current().journal().mark(*this, kName);
}

// Unlinks this object and leaves its owning pointer as the last graveyard entry. A caller that
// links it again holds its own shared_ptr and pops that entry straight afterwards.
void Object::detachFromParent() {
  Engine& e = Engine::current();
  auto take = [this](std::vector<std::shared_ptr<Object>>& list) -> std::shared_ptr<Object> {
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (it->get() == this) {
        // Copied before the erase, which could otherwise destroy the object while this method is
        // running on it.
        auto self = *it;
        list.erase(it);
        return self;
      }
    }
    return nullptr;
  };
  std::shared_ptr<Object> self;
  if (parent_ != nullptr) {
    self = take(parent_->children_);
  } else {
    self = take(e.sceneRoots_);
    if (!self) self = take(e.keptRoots_);
  }
  parent_ = nullptr;
  if (self) e.graveyard_.push_back(std::move(self));  // keeps it alive until re-linked or freed
}

// The object becomes the last child or root; passing the present parent changes nothing, not even
// the order. Local position and scale stay as they are, so the object shifts on screen when the
// two parents' world transforms differ.
void Object::setParent(Object* parent) {
  if (parent == parent_) return;
  Engine& e = Engine::current();
  bool wasActive = activeInHierarchy();
  auto self = shared_from_this();
  // The old parent has to be counted now, as parent_ no longer names it after the detach.
  if (parent_ != nullptr) Journal::count(*parent_);
  detachFromParent();
  e.graveyard_.pop_back();
  if (parent != nullptr) {
    parent_ = parent;
    parent->children_.push_back(self);
  } else {
    (kept_ ? e.keptRoots_ : e.sceneRoots_).push_back(self);
  }
  e.journal().mark(*this, kParent | kLayout);
  e.markUpdatingStale();  // updates run in tree order
  bool nowActive = activeInHierarchy();
  if (e.lifecycleLive() && wasActive != nowActive) {
    nowActive ? e.activateSubtree(*this) : e.deactivateSubtree(*this);
  }
}

size_t Object::siblingIndex() const {
  const Engine& e = Engine::current();
  const auto& list = parent_ ? parent_->children_ : (kept_ ? e.keptRoots_ : e.sceneRoots_);
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return i;
  }
  return 0;
}

Object* Object::findChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

// For "A/B" the first round looks up "A" and leaves "B"; the second finds no slash, takes the rest
// and empties the path. An empty path gives this object, and a missing name ends the walk with
// nullptr.
Object* Object::findPath(std::string_view path) const {
  const Object* at = this;
  while (!path.empty() && at != nullptr) {
    size_t slash = path.find('/');
    at = at->findChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(at);
}

std::string Object::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o != nullptr; o = o->parent_) {
    if (!o->active_) return false;
  }
  return true;
}

void Object::setActive(bool active) {
  if (active_ == active) return;
  Engine& e = Engine::current();
  bool was = activeInHierarchy();
  active_ = active;
  e.journal().mark(*this, kActive);
  bool now = activeInHierarchy();
  // Under a hidden parent both answers are false: the flag and the journal change, but no
  // activation runs until the ancestors are shown.
  if (!e.lifecycleLive() || was == now) return;
  now ? e.activateSubtree(*this) : e.deactivateSubtree(*this);
}

void Object::markTransform() { Engine::current().journal().mark(*this, kLayout); }

void Object::setLocalPosition(Vec3 position) {
  if (position_ == position) return;
  position_ = position;
  markTransform();
}
void Object::setLocalScale(Vec3 scale) {
  if (scale_ == scale) return;
  scale_ = scale;
  markTransform();
}
void Object::setRectSize(float width, float height) {
  hasRect_ = true;
  rectSize_ = {width, height};
  markTransform();
}
void Object::clearRect() {
  if (!hasRect_) return;
  hasRect_ = false;
  rectSize_ = {};
  markTransform();
}

void Object::setPlacement(Variant variant, const Placement& given) {
  Placement placement = given;  // it may be one of this object's own, about to be replaced
  // Works on a fresh copy of the array, so objects that share the old one through instantiate()
  // keep their placements.
  auto all = placements_ ? std::make_shared<std::array<std::optional<Placement>, kVariantCount>>(*placements_)
                         : std::make_shared<std::array<std::optional<Placement>, kVariantCount>>();
  (*all)[static_cast<size_t>(variant)] = placement;
  placements_ = std::move(all);
  Engine::current().markLayout();
}

const Placement* Object::placement(Variant variant) const {
  if (!placements_) return nullptr;
  const auto& p = (*placements_)[static_cast<size_t>(variant)];
  return p ? &*p : nullptr;
}

Vec3 Object::worldScale() const {
  if (parent_ == nullptr) return scale_;
  Vec3 p = parent_->worldScale();
  return {p.x * scale_.x, p.y * scale_.y, p.z * scale_.z};
}
// The parent's scale stretches the offset, while the object's own scale does not. With a parent at
// x 100 and scale 2, a child at x 10 ends up at 120.
Vec3 Object::worldPosition() const {
  if (parent_ == nullptr) return position_;
  Vec3 p = parent_->worldPosition();
  Vec3 s = parent_->worldScale();
  return {p.x + s.x * position_.x, p.y + s.y * position_.y, p.z + s.z * position_.z};
}
// A 50 by 20 rectangle under a world scale of 2 gives 100 by 40, centred on the world position.
// Without a layout rectangle the size is zero.
Rect Object::screenRect() const {
  Vec3 p = worldPosition();
  Vec3 s = worldScale();
  return {p.x, p.y, rectSize_.x * s.x, rectSize_.y * s.y};
}

void Object::keepAcrossSceneLoads() {
  if (kept_) return;
  Engine& e = Engine::current();
  auto self = shared_from_this();
  if (parent_ != nullptr) Journal::count(*parent_);
  detachFromParent();
  e.graveyard_.pop_back();
  kept_ = true;
  e.keptRoots_.push_back(self);
  e.markUpdatingStale();
  e.journal().mark(*this, kParent | kLayout);
}

// The slot number is taken before the push, so it equals the component's index, which Ref relies
// on. The reference c stays valid when slots_ grows, because the slots hold pointers.
void Object::attach(Component* component, CopyFn copy, NameFn typeName) {
  std::unique_ptr<Component> owned(component);
  Component& c = *component;
  c.object_ = this;
  c.slot_ = static_cast<int>(slots_.size());
  slots_.push_back(Slot{std::move(owned), copy, typeName});
  Engine& e = Engine::current();
  e.journal().mark(*this, kLook);
  // Comes last, once the component knows its object and slot. In an object that is not active, the
  // component is just stored here.
  if (e.lifecycleLive() && !removed_ && activeInHierarchy()) e.activateComponent(c);
}

}  // namespace engine
