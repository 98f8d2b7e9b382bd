// The scene tree and its lifecycle: scenes registered, loaded and unloaded, objects and
// components created, enabled, started, disabled and removed, and the work that waits for the
// outermost dispatch to end (starts, a load or quit asked for, layout, the freeing of what was
// removed).
#include <algorithm>

#include "engine/Engine.h"
#include "engine/Guarded.h"
#include "engine/Log.h"

namespace engine {

using detail::guarded;
using detail::preOrder;

Engine::Dispatch::Dispatch(Engine& e) : engine(e) { ++engine.dispatchDepth_; }
Engine::Dispatch::~Dispatch() {
  if (engine.dispatchDepth_ == 1) engine.endOfDispatch();
  --engine.dispatchDepth_;
}

void Engine::endOfDispatch() {
  // Starts first (objects made by a handler start once it has returned), then a requested load
  // or quit, which may in turn make objects that need starting.
  for (int guard = 0; guard < 64; ++guard) {
    runPendingStarts();
    if (loadPending_) {
      loadPending_ = false;
      applySceneLoad(pendingScene_);
      continue;
    }
    if (quitPending_) {
      quitPending_ = false;
      unloadScene(true);
      quit_ = true;
      continue;
    }
    break;
  }
  if (layoutDirty_) applyLayout();
  graveyard_.clear();
  componentGraveyard_.clear();
}

// ---- scenes ----

void Engine::buildAsleep(const Callback<void()>& build) {
  asleep_ = true;
  Dispatch d(*this);
  build();
}

void Engine::registerScene(std::string name, SceneBuilder builder, std::vector<std::string> needs) {
  scenes_[std::move(name)] = SceneEntry{std::move(builder), std::move(needs)};
}

const std::vector<std::string>& Engine::sceneNeeds(std::string_view name) const {
  static const std::vector<std::string> kNone;
  auto it = scenes_.find(name);
  return it == scenes_.end() ? kNone : it->second.needs;
}

bool Engine::hasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

void Engine::loadScene(std::string_view name) {
  if (!hasScene(name)) {
    Log::error("Scene \"" + std::string(name) + "\" cannot be loaded: no scene has that name");
    return;
  }
  pendingScene_ = std::string(name);
  loadPending_ = true;
  if (dispatchDepth_ == 0) Dispatch d(*this);  // from outside a frame: at once
}

void Engine::unloadScene(bool includingKept) {
  // Disable everything first, so components stay readable while others are disabled...
  auto roots = sceneRoots_;
  if (includingKept) roots.insert(roots.end(), keptRoots_.begin(), keptRoots_.end());
  for (auto& root : roots) deactivateSubtree(*root);
  // ...and only then remove them.
  for (auto& root : roots) removeObject(*root);
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Routine& r) { return !r.owner; }),
                  routines_.end());
}

void Engine::applySceneLoad(const std::string& name) {
  Dispatch d(*this);
  unloadScene(false);
  activeScene_ = name;
  building_ = true;
  try {
    scenes_.at(name).build();
  } catch (...) {
    building_ = false;
    throw;
  }
  building_ = false;
  auto roots = sceneRoots_;
  for (auto& root : roots) {
    if (!root->removed()) activateSubtree(*root);
  }
  runPendingStarts();
}

// ---- lifecycle ----

namespace {
template <class Index>
auto idEntry(Index& index, unsigned id) {
  return std::lower_bound(index.begin(), index.end(), id,
                          [](const auto& entry, unsigned v) { return entry.first < v; });
}
}  // namespace

void Engine::registerObject(Object& object) {
  object.id_ = nextId_++;
  byId_.emplace_back(object.id_, &object);
  journal_.mark(object, kCreated);
}

void Engine::forget(Object& object) {
  auto it = idEntry(byId_, object.id_);
  if (it == byId_.end() || it->first != object.id_ || it->second == nullptr) return;
  it->second = nullptr;
  if (++forgottenIds_ * 2 > byId_.size()) {
    byId_.erase(std::remove_if(byId_.begin(), byId_.end(), [](const auto& entry) { return entry.second == nullptr; }),
                byId_.end());
    forgottenIds_ = 0;
  }
}

void Engine::addRoot(std::shared_ptr<Object> object) { sceneRoots_.push_back(std::move(object)); }

void Engine::activateComponent(Component& c) {
  if (c.removed_) return;
  if (!c.created_) {
    c.created_ = true;
    guarded(c, "onCreate", [&] { c.onCreate(); });
    if (c.removed_) return;
  }
  if (c.enabled_ && !c.enableCalled_ && c.object_->activeInHierarchy()) {
    c.enableCalled_ = true;
    markUpdatingStale();
    guarded(c, "onEnable", [&] { c.onEnable(); });
    if (c.removed_) return;
  }
  if (c.enableCalled_ && !c.started_) queueStart(c);
}

void Engine::activateSubtree(Object& root) {
  if (root.removed() || !root.activeInHierarchy()) return;
  // Snapshots: a component may add components or children while it is being created.
  size_t count = root.slots_.size();
  for (size_t i = 0; i < count && i < root.slots_.size(); ++i) {
    if (Component* c = root.slots_[i].component.get()) activateComponent(*c);
    if (root.removed() || !root.activeInHierarchy()) return;
  }
  std::vector<Object*> children;
  children.reserve(root.children_.size());
  for (auto& child : root.children_) children.push_back(child.get());
  for (Object* child : children) {
    if (!child->removed() && child->parent_ == &root) activateSubtree(*child);
  }
}

void Engine::deactivateSubtree(Object& root) {
  std::vector<Component*> enabled;
  preOrder(root, [&](Object& o) {
    for (auto& slot : o.slots_) {
      if (slot.component && slot.component->enableCalled_) enabled.push_back(slot.component.get());
    }
  });
  for (Component* c : enabled) {
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      guarded(*c, "onDisable", [&] { c->onDisable(); });
    }
  }
}

void Engine::queueStart(Component& c) {
  if (c.startQueued_) return;
  c.startQueued_ = true;
  startQueue_.emplace_back(&c);
}

void Engine::runPendingStarts() {
  // The queue grows while it runs: a start that makes objects queues their starts behind it.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].get();
    if (c == nullptr) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->enableCalled_) continue;  // a disabled component starts when enabled again
    c->started_ = true;
    markUpdatingStale();
    guarded(*c, "onStart", [&] { c->onStart(); });
  }
  startQueue_.clear();
}

void Engine::removeObject(Object& object) {
  if (object.removed()) return;
  markUpdatingStale();  // its components leave the list before they are freed
  if (lifecycleLive()) deactivateSubtree(object);
  preOrder(object, [&](Object& o) {
    for (auto& slot : o.slots_) {
      Component* c = slot.component.get();
      if (c == nullptr || c->removed_) continue;
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        guarded(*c, "onDisable", [&] { c->onDisable(); });
      }
      c->removed_ = true;
      if (c->created_) guarded(*c, "onRemove", [&] { c->onRemove(); });
    }
  });
  preOrder(object, [&](Object& o) {
    o.removed_ = true;
    journal_.mark(o, kRemoved);
    forget(o);
  });
  object.detachFromParent();  // the graveyard holds it until the dispatch ends
}

void Engine::removeComponent(Component& c) {
  if (c.removed_) return;
  markUpdatingStale();
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    guarded(c, "onDisable", [&] { c.onDisable(); });
  }
  c.removed_ = true;
  if (c.created_) guarded(c, "onRemove", [&] { c.onRemove(); });
  Object& o = *c.object_;
  journal_.mark(o, kLook);
  auto& slot = o.slots_.at(static_cast<size_t>(c.slot_));
  // Freed when the current (or next) dispatch ends, never at once: the caller may still hold it.
  componentGraveyard_.push_back(std::move(slot.component));
}

void Engine::quit() {
  if (quit_) return;
  if (dispatchDepth_ > 0) {
    quitPending_ = true;
    return;
  }
  Dispatch d(*this);
  unloadScene(true);
  quit_ = true;
}

void Engine::forEachObject(const Callback<void(Object&)>& visit) const {
  for (auto* roots : {&sceneRoots_, &keptRoots_}) {
    auto copy = *roots;
    for (auto& root : copy) preOrder(*root, visit);
  }
}

Object* Engine::find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    size_t slash = nameOrPath.find('/');
    std::string_view head = nameOrPath.substr(0, slash), rest = nameOrPath.substr(slash + 1);
    for (auto* roots : {&sceneRoots_, &keptRoots_}) {
      for (auto& root : *roots) {
        if (root->name() == head) {
          if (Object* found = root->findPath(rest)) return found;
        }
      }
    }
    return nullptr;
  }
  Object* found = nullptr;
  forEachObject([&](Object& o) {
    if (found == nullptr && o.name() == nameOrPath) found = &o;
  });
  return found;
}

Object* Engine::findById(unsigned id) const {
  auto it = idEntry(byId_, id);
  return it != byId_.end() && it->first == id ? it->second : nullptr;
}

}  // namespace engine
