#include "engine/Engine.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <type_traits>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Selectable.h"
#include "engine/Storage.h"
#include "engine/Text.h"

namespace engine {

namespace {
Engine* g_current = nullptr;

// A seed from the device's entropy (the browser's crypto source on the web); the clock only if
// the device has none to give. Straight from the system rather than through std::random_device,
// (and std::chrono's clocks), whose error reporting brings the C library's printf into the web
// build.
uint64_t deviceSeed() {
  uint64_t seed = 0;
  if (getentropy(&seed, sizeof seed) == 0) return seed;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

template <class F>
void preOrder(Object& o, F&& visit) {
  visit(o);
  for (size_t i = 0; i < o.childCount(); ++i) preOrder(*o.child(i), visit);
}
// A failure inside one component's callback ends that callback only: it is logged at error level
// and the engine carries on with everyone else, so one broken handler cannot stop the game loop.
// One body for every guarded step, however many kinds of call go through it: the call comes
// as a plain function and its context.
void guardedCall(const Component& c, const char* step, void (*call)(void*), void* context) {
  try {
    call(context);
  } catch (const std::exception& e) {
    Log::error(std::string(e.what()) + " (in " + c.typeName() + "." + step + ")");
  } catch (...) {
    Log::error(std::string("unknown failure (in ") + c.typeName() + "." + step + ")");
  }
}

template <class F>
void guarded(const Component& c, const char* step, F&& f) {
  guardedCall(
      c, step, [](void* context) { (*static_cast<std::remove_reference_t<F>*>(context))(); }, &f);
}
}  // namespace

Engine::Engine() : previous_(g_current) {
  g_current = this;
  random_.seed(deviceSeed());
}

Engine::~Engine() {
  if (!quit_) quit();
  graveyard_.clear();
  componentGraveyard_.clear();
  if (g_current == this) g_current = previous_;
}

Engine& Engine::current() { return *g_current; }
bool Engine::exists() { return g_current != nullptr; }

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

void Engine::registerScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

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
    scenes_.at(name)();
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

// ---- frames and input ----

void Engine::runFrame(float dt) {
  if (quit_) return;
  {
    // A frame run from inside another's work (a handler that runs one) stays that frame's.
    const bool outer = !inFrame_;
    inFrame_ = true;
    struct EndOfFrame {
      bool& inFrame;
      bool outer;
      ~EndOfFrame() {
        if (outer) inFrame = false;
      }
    } end{inFrame_, outer};
    Dispatch d(*this);
    frame(dt);
  }
  runQuietWork();
}

void Engine::runQuietWork() {
  // Quiet only when this call is not nested in other engine work.
  if (dispatchDepth_ != 0) return;
  for (auto& work : quietWork_) work();
}

void Engine::frame(float dt) {
  deltaTime_ = dt;
  time_ += dt;
  ++frameCount_;
  keysThisFrame_.swap(keysNextFrame_);
  keysNextFrame_.clear();
  runPendingStarts();

  // Those updating as the frame begins; raw pointers are safe here, as nothing is freed before
  // this dispatch ends.
  running_ = updating();
  bool sawNoUpdate = false;
  for (Component* c : running_) {
    if (!c->removed_ && c->enableCalled_) {
      c->updated_ = true;
      guarded(*c, "onUpdate", [&] { c->onUpdate(); });
      sawNoUpdate = sawNoUpdate || c->noUpdate_;
    }
  }
  running_.clear();
  // Those found to have no onUpdate of their own leave the list (unless it is to be made again
  // anyway, when it may hold components removed during the frame).
  if (sawNoUpdate && !updatingStale_) {
    updating_.erase(std::remove_if(updating_.begin(), updating_.end(), [](const Component* c) { return c->noUpdate_; }),
                    updating_.end());
  }
  resumeRoutines();
  keysThisFrame_.clear();
}

const std::vector<Component*>& Engine::updating() const {
  if (!updatingStale_) return updating_;
  updatingStale_ = false;
  updating_.clear();
  for (auto* roots : {&keptRoots_, &sceneRoots_}) {
    for (auto& root : *roots) {
      preOrder(*root, [&](Object& o) {
        for (auto& slot : o.slots_) {
          Component* c = slot.component.get();
          if (c && !c->removed_ && c->enableCalled_ && c->started_ && !c->noUpdate_) updating_.push_back(c);
        }
      });
    }
  }
  return updating_;
}

double Engine::secondsToNextFrame() const {
  if (quit_) return kNever;
  if (loadPending_ || quitPending_ || !startQueue_.empty() || !keysNextFrame_.empty()) return 0;
  double next = kNever;
  for (const Routine& r : routines_) {
    if (r.owner) next = std::min(next, std::max(0.0, r.wakeAt - time_));
  }
  for (const Component* c : updating()) {
    if (c->removed_ || !c->enableCalled_) continue;
    // A component started outside a frame has its first update in the next one.
    if (!c->updated_) return 0;
    next = std::min(next, std::max(0.0, c->secondsToNextUpdate()));
  }
  return next;
}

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

void Engine::announce(std::string text) {
  constexpr size_t kWaiting = 32;  // nobody takes them in a runner that never asks
  if (announcements_.size() == kWaiting) announcements_.erase(announcements_.begin());
  announcements_.push_back(std::move(text));
}

std::vector<std::string> Engine::takeAnnouncements() {
  std::vector<std::string> out;
  out.swap(announcements_);
  for (std::string& said : out) said = translate(said);
  return out;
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

void Engine::applicationPaused(bool paused) {
  if (quit_) return;
  Dispatch d(*this);
  for (Component* c : liveComponents()) {
    if (!c->removed_ && c->enableCalled_) guarded(*c, "onApplicationPause", [&] { c->onApplicationPause(paused); });
  }
}

void Engine::setPhoneLook(bool light) {
  if (quit_ || light == phoneLookLight_) return;
  phoneLookLight_ = light;
  {
    Dispatch d(*this);
    for (Component* c : liveComponents()) {
      if (!c->removed_ && c->enableCalled_) guarded(*c, "onPhoneLookChanged", [&] { c->onPhoneLookChanged(light); });
    }
  }
  runQuietWork();
}

void Engine::offerFile(std::string name, std::string text) {
  offeredFiles_.push_back({std::move(name), std::move(text)});
  if (offerListener_) offerListener_(offeredFiles_.back());
}

void Engine::askForText() {
  ++textsAskedFor_;
  if (askListener_) askListener_();
}

void Engine::receiveText(const std::string& text) {
  if (quit_) return;
  {
    Dispatch d(*this);
    for (Component* c : liveComponents()) {
      if (!c->removed_ && c->enableCalled_) guarded(*c, "onTextReceived", [&] { c->onTextReceived(text); });
    }
  }
  runQuietWork();
}

void Engine::shareLink(std::string fragment) {
  shared_.push_back(std::move(fragment));
  if (shareListener_) shareListener_(shared_.back());
}

namespace {
// "pt-BR" -> "pt", "DE" -> "de".
std::string primaryLanguage(const std::string& code) {
  std::string out;
  for (char c : code) {
    if (c == '-' || c == '_') break;
    out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return out;
}
}  // namespace

void Engine::chooseLanguage(const std::string& code) {
  chosenLanguage_ = code;
  resolveLanguage();
}

void Engine::setPhoneLanguage(const std::string& code) {
  phoneLanguage_ = primaryLanguage(code);
  resolveLanguage();
}

void Engine::resolveLanguage() {
  std::string code = chosenLanguage_ == "phone" ? phoneLanguage_ : primaryLanguage(chosenLanguage_);
  if (code == "en") code.clear();
  if (code == wordsWanted_) return;
  wordsWanted_ = code;
  if (words_) {
    words_.reset();
    markEverything();
  }
  if (wordsListener_) wordsListener_(code);
}

bool Engine::setWords(const std::string& code, const std::string& table) {
  if (code.empty() || code != wordsWanted_) return false;
  std::string why;
  std::optional<Words> read = Words::parse(table, why);
  if (!read) {
    Log::info("Words for \"" + code + "\" do not read (" + why + "); the texts stay English");
    return false;
  }
  words_ = std::move(read);
  markEverything();
  return true;
}

std::string Engine::translate(const std::string& english) const {
  return words_ ? words_->translate(english) : english;
}

void Engine::markEverything() {
  forEachObject([&](Object& o) { journal_.mark(o, kLook); });
}

std::vector<Component*> Engine::liveComponents() {
  std::vector<Component*> live;
  forEachObject([&](Object& o) {
    for (auto& slot : o.slots_) {
      if (slot.component && slot.component->enableCalled_) live.push_back(slot.component.get());
    }
  });
  return live;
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

// ---- routines ----

void Engine::startRoutine(Component& owner, RoutineStep step) {
  Dispatch d(*this);
  Wait next = Wait::finished();
  guarded(owner, "routine", [&] { next = step(); });
  if (next.done || owner.removed_) return;
  routines_.push_back(Routine{Ref<Component>(&owner), std::move(step), time_ + next.seconds});
}

void Engine::resumeRoutines() {
  if (routines_.empty()) return;
  // A small tolerance: frame times are floats, so a wait of 2 s over frames of 1 s, 0.9 s and
  // 0.1 s must still wake on the frame where the sum reaches 2.
  constexpr double kEpsilon = 1e-6;
  size_t count = routines_.size();
  std::vector<size_t> due;
  for (size_t i = 0; i < count; ++i) {
    if (routines_[i].wakeAt <= time_ + kEpsilon) due.push_back(i);
  }
  // Flags as chars: std::vector<bool> brings a packed-bit container of its own into the download.
  std::vector<char> finished(routines_.size(), false);
  for (size_t i : due) {
    Routine& r = routines_[i];
    if (!r.owner) {
      finished[i] = true;
      continue;
    }
    RoutineStep step = r.step;  // the step may start routines, which grows routines_
    Wait next = Wait::finished();
    Component& owner = *r.owner;
    guarded(owner, "routine", [&] { next = step(); });
    Routine& again = routines_[i];
    again.step = std::move(step);
    if (next.done || !again.owner) {
      finished[i] = true;
    } else {
      again.wakeAt = time_ + next.seconds;
    }
  }
  finished.resize(routines_.size(), false);
  size_t out = 0;
  for (size_t i = 0; i < routines_.size(); ++i) {
    if (finished[i] || !routines_[i].owner) continue;
    if (out != i) routines_[out] = std::move(routines_[i]);  // never self-move: it empties a weak_ptr
    ++out;
  }
  routines_.resize(out);
}

// ---- services ----

int Engine::randomRange(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Rejection sampling keeps every value equally likely, and the same on every standard library.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t draw;
  do {
    draw = random_();
  } while (draw >= limit);
  return static_cast<int>(min + static_cast<int64_t>(draw % span));
}

void Engine::seedRandom(uint64_t seed) { random_.seed(seed); }

void Engine::setPersistentDataPath(std::string path) {
  dataPath_ = std::move(path);
  fileStore().removeLeftovers(dataPath_);
}

FileStore& Engine::fileStore() {
  if (!fileStore_) fileStore_ = platformFileStore();
  return *fileStore_;
}

void Engine::notifyStorageChanged() {
  if (storageListener_) storageListener_();
}

void Engine::recordSound(std::string clip, float volume) {
  sounds_.push_back({std::move(clip), volume, time_});
  if (soundListener_) soundListener_(sounds_.back());
}

void Engine::vibrate(int milliseconds) {
  vibrations_.push_back(milliseconds);
  if (vibrationListener_) vibrationListener_(milliseconds);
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

// ---- layout ----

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
