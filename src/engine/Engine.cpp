// The engine's facade: the current engine, and the small services the game asks of it (random
// numbers, files, sounds, vibrations, what is said, shared or offered, the host's services asked
// for by name, the phone's look and the application's pauses), each passed on to the host. The
// rest lives beside it by job: EngineScenes.cpp (scenes and lifecycle), EngineFrames.cpp (frames,
// time and timed routines), EngineInput.cpp (input and hit tests), EngineWords.cpp (the player's
// language), EngineScreen.cpp (viewport and layout).
#include "engine/Engine.h"

#include "engine/Guarded.h"
#include "engine/Storage.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
}  // namespace

using detail::guarded;

Engine::Engine(Host& host) : host_(host), previous_(g_current) {
  g_current = this;
  uint64_t seed = 0;
  host_.entropy(&seed, sizeof seed);
  random_.seed(seed);
}

Engine::~Engine() {
  if (!quit_) quit();
  graveyard_.clear();
  componentGraveyard_.clear();
  if (g_current == this) g_current = previous_;
}

Engine& Engine::current() { return *g_current; }
bool Engine::exists() { return g_current != nullptr; }

void Engine::announce(std::string text) {
  constexpr size_t kWaiting = 32;  // nobody takes them in a runner that never asks
  if (announcements_.size() == kWaiting) announcements_.erase(announcements_.begin());
  announcements_.push_back(text);
  host_.speak(translate(text));
}

std::vector<std::string> Engine::takeAnnouncements() {
  std::vector<std::string> out;
  out.swap(announcements_);
  for (std::string& said : out) said = translate(said);
  return out;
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
  host_.offerFile(offeredFiles_.back());
}

void Engine::askForText() {
  ++textsAskedFor_;
  host_.askForText();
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
  host_.shareLink(shared_.back());
}

void Engine::serviceArrived(std::string_view service, bool available) {
  for (size_t i = 0; i < awaiting_.size(); ++i) {
    if (awaiting_[i].first != service) continue;
    Callback<void(bool)> then = std::move(awaiting_[i].second);
    awaiting_.erase(awaiting_.begin() + static_cast<std::ptrdiff_t>(i));
    then(available);
    return;
  }
}

void Engine::awaitService(std::string service, Callback<void(bool)> then) {
  for (auto& [name, waiting] : awaiting_) {
    if (name == service) {
      waiting = std::move(then);
      return;
    }
  }
  awaiting_.emplace_back(std::move(service), std::move(then));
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
  host_.files().removeLeftovers(dataPath_);
}

void Engine::notifyStorageChanged() {
  if (storageListener_) storageListener_();
}

void Engine::recordSound(std::string clip, float volume) {
  sounds_.push_back({std::move(clip), volume, time_});
  host_.playSound(sounds_.back());
}

void Engine::vibrate(int milliseconds) {
  vibrations_.push_back(milliseconds);
  host_.vibrate(milliseconds);
}
}  // namespace engine
