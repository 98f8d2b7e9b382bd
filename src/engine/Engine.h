// Engine: the world the game runs in. It owns the scene tree, runs frames, delivers input,
// keeps time, and offers the small services the game needs: random numbers, a persistent data
// directory, one-shot sounds, the log. What the platform does for them, its front end's Host
// does (Host.h), handed to the engine as it is made.
//
// There is one current engine at a time (a test makes its own). Game code reaches it through the
// facades below (Time, Input, Random, Scenes, Application, Haptics, Appearance,
// Share, Storage), never through a front end.
// Everything runs on one thread.
//
// The class is the facade; its work lives in a file per job: EngineScenes.cpp (scenes and
// lifecycle, the end of a dispatch), EngineFrames.cpp (frames, time and timed routines),
// EngineInput.cpp (input and hit tests), EngineWords.cpp (the player's language),
// EngineScreen.cpp (viewport and layout), Engine.cpp (the services).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Host.h"
#include "engine/Journal.h"
#include "engine/Object.h"
#include "engine/Words.h"

namespace engine {

// Key codes the engine reports. The device back key arrives as Escape.
enum class Key : int { Escape = 27 };

class Engine {
 public:
  // The host must outlive the engine.
  explicit Engine(Host& host);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static bool exists();
  Host& host() const { return host_; }

  // Scenes are built by code: the builder makes the objects and components and sets their fields.
  using SceneBuilder = Callback<void()>;
  // `needs` names what a scene wants of a front end beyond drawing and input, in words the front
  // ends know ("hints": the hint finder fetched ahead, where it is a download of its own), so that
  // a front end acts on what the scene needs rather than on the scene's name.
  void registerScene(std::string name, SceneBuilder builder, std::vector<std::string> needs = {});
  bool hasScene(std::string_view name) const;
  // What the scene registered under that name needs (none for an unknown name).
  const std::vector<std::string>& sceneNeeds(std::string_view name) const;
  // The scene a front end loads first, as the game's scene data says.
  void setFirstScene(std::string name) { firstScene_ = std::move(name); }
  const std::string& firstScene() const { return firstScene_; }
  // Replaces the current scene. Asked for inside a frame or a handler, it happens when that frame
  // or handler is over; asked for from outside, at once.
  void loadScene(std::string_view name);
  const std::string& activeSceneName() const { return activeScene_; }

  // Runs one frame of dt seconds: pending starts, updates, timed routines, then deferred work,
  // and last the quiet work. Called by front ends, never from inside a frame or a handler (nor
  // are the taps and submits below).
  void runFrame(float dt);
  // Work for the quiet moment after each frame and each tap or submit from a front end, when no
  // component code is running: memory the game may free only once nothing of it can still be
  // using it. Kept across scene loads. (A load asked for from outside is not such a moment: a
  // component may ask for one while it runs.)
  void addQuietWork(Callback<void()> work) { quietWork_.push_back(std::move(work)); }
  // Seconds of engine time until a frame next has work to do: 0 when one is due now (starts,
  // a scene load or a key waiting, a timed routine that is due), the earliest wake-up of a timed
  // routine or of a component's update otherwise, kNever when nothing moves. A front end that
  // sleeps until then and runs one frame of the real elapsed time misses nothing.
  double secondsToNextFrame() const;
  // A tap at a point in screen units: it lands on the topmost active control under the point.
  // Returns the object that took it (a control, or a backdrop that blocks it), or nullptr: also
  // when the tap removed that object (a control that opens another screen goes with its scene).
  Object* tapAt(float x, float y);
  // The object a tap at this point would land on, without delivering anything.
  Object* hitTest(float x, float y) const;
  // Delivers a tap or a submit straight to an object's control, as input would (a control that
  // is switched off, not interactable or hidden ignores it). Returns whether a control took it.
  bool tapObject(Object& object);
  bool submitObject(Object& object);
  // The key goes down in the next frame.
  void pressKey(Key key);
  // The application went to the background (the phone, the page hidden) or came back.
  void applicationPaused(bool paused);
  // The phone's own light or dark look, as the front end reads it (dark until told); a change
  // is told to every live component.
  void setPhoneLook(bool light);
  bool phoneLookLight() const { return phoneLookLight_; }

  // Files the game offers the player to keep (a download, a share sheet), the same text to copy
  // as well; and the game's asks for a text from the player (a file to pick or a text to paste),
  // answered through receiveText, which tells every live component.
  using OfferedFile = engine::OfferedFile;
  void offerFile(std::string name, std::string text);
  const std::vector<OfferedFile>& offeredFiles() const { return offeredFiles_; }
  void askForText();
  int textsAskedFor() const { return textsAskedFor_; }
  void receiveText(const std::string& text);

  // The player's language for what the front ends show and speak (Words.h): "en", "de", ..., or
  // "phone" (the first choice) for the phone's own, which the front end tells. A language other
  // than English wants its table of words from the front end: wordsWanted() names it (told to
  // the host at each change, "" for English again), setWords gives it. Until it comes, and for a
  // language without a table, the texts stay English.
  void chooseLanguage(const std::string& code);
  void setPhoneLanguage(const std::string& code);
  const std::string& wordsWanted() const { return wordsWanted_; }
  // False when the table does not read (logged) or is not the one wanted now.
  bool setWords(const std::string& code, const std::string& table);
  // A text as the front ends show it, in the language in force.
  std::string translate(const std::string& english) const;
  // Ends in an orderly way: every object is disabled, then removed.
  void quit();
  // Runs `build` in this engine as one dispatch (the layout applied once as it ends, as after a
  // scene load) and keeps the engine asleep from then on: nothing made in it comes to life, no
  // component is created, enabled, started or updated. A front end builds a scene so in an
  // engine of its own and drops it, to have the code that builds and writes the scene compiled
  // before a player needs it; what components do when they come alive (singletons, the event
  // bus, files) never runs.
  void buildAsleep(const Callback<void()>& build);
  bool asleep() const { return asleep_; }
  bool hasQuit() const { return quit_; }

  // The screen. Until a front end reports its viewport the screen is the reference design and
  // the scene stands as built; then the nearest layout variant is chosen and applied (Layout.h).
  void setScreenDesigns(const ScreenDesigns& designs) { designs_ = designs; }
  const ScreenDesigns& screenDesigns() const { return designs_; }
  // The viewport's size in any unit (CSS pixels, say); false, and nothing changes, unless both
  // are positive and finite.
  bool setViewport(float width, float height);
  // The screen in screen units, and the variant in use (none before a viewport is reported).
  Vec2 screenSize() const { return variant_ ? screen_ : designs_.reference; }
  std::optional<Variant> variant() const { return variant_; }
  // Something that placements depend on changed: they are applied when the dispatch ends.
  void markLayout();

  // Time. The frame's duration, read during a frame (and by what starts as it ends). Input between
  // frames belongs to the frame about to run, whose length is not known yet: what it does, and
  // what it starts, reads one display frame (the last frame's duration when that was shorter),
  // never the length of the wait before it.
  static constexpr float kInputFrame = 1.0f / 60;
  float deltaTime() const { return inFrame_ ? deltaTime_ : std::min(deltaTime_, kInputFrame); }
  double time() const { return time_; }
  uint64_t frameCount() const { return frameCount_; }
  bool keyDown(Key key) const;

  // Random integers in [min, maxExclusive), from a generator seeded by the host at start.
  int randomRange(int min, int maxExclusive);
  void seedRandom(uint64_t seed);

  // The directory where the game keeps its files between runs.
  const std::string& persistentDataPath() const { return dataPath_; }
  // Set once by the front end at start: what writes cut short by an earlier stop left in the
  // directory is cleared then.
  void setPersistentDataPath(std::string path);
  // Called by the game after it wrote or deleted a file there.
  void notifyStorageChanged();
  void setStorageListener(Callback<void()> listener) { storageListener_ = std::move(listener); }

  // Sounds played so far (headless: recorded, not heard), each told to the host as well.
  void recordSound(std::string clip, float volume);
  const std::vector<PlayedSound>& playedSounds() const { return sounds_; }
  void clearPlayedSounds() { sounds_.clear(); }

  // Said to a player who does not see the screen, once what is being said now is over: a
  // mistake, a win. Spoken by the host, in the player's language; the runner and tests take them
  // after each call instead, and the last 32 wait for them.
  void announce(std::string text);
  std::vector<std::string> takeAnnouncements();

  // Vibrations asked for so far, each its length in milliseconds (headless: recorded, not felt),
  // each told to the host (a phone's browser vibrates where it can).
  void vibrate(int milliseconds);
  const std::vector<int>& vibrations() const { return vibrations_; }

  // A link for the player to hand on (the phone's share sheet, else the clipboard): the part of
  // the game's address after "#". Recorded (headless: the runner prints them) and told to the
  // host; the front end makes the whole address.
  void shareLink(std::string fragment);
  const std::vector<std::string>& sharedLinks() const { return shared_; }

  // A host's service that was on its way (Host::request answered Pending) is there, or could not
  // be had: told by the front end. What waited for it (awaitService) runs then, once.
  void serviceArrived(std::string_view service, bool available);
  // Runs `then` when the front end next says the service arrived; a later wait for the same
  // service replaces it.
  void awaitService(std::string service, Callback<void(bool)> then);

  // The scene tree.
  const std::vector<std::shared_ptr<Object>>& sceneRoots() const { return sceneRoots_; }
  const std::vector<std::shared_ptr<Object>>& keptRoots() const { return keptRoots_; }
  // An object by name (the first in tree order) or by path "A/B/C"; scene first, then kept.
  Object* find(std::string_view nameOrPath) const;
  Object* findById(unsigned id) const;
  void forEachObject(const Callback<void(Object&)>& visit) const;

  Journal& journal() { return journal_; }

 private:
  friend class Object;
  friend class Component;

  struct Routine {
    Ref<Component> owner;
    RoutineStep step;
    double wakeAt;
  };

  // ---- scenes and lifecycle (EngineScenes.cpp) ----
  // Work that may not happen in the middle of a handler waits until the outermost dispatch ends.
  struct Dispatch {
    explicit Dispatch(Engine& e);
    ~Dispatch();
    Engine& engine;
  };
  void endOfDispatch();
  void applySceneLoad(const std::string& name);
  void unloadScene(bool includingKept);

  // Lifecycle plumbing. While a scene is being built or an object copied, lifecycle calls wait.
  bool lifecycleLive() const { return !asleep_ && !building_ && instantiating_ == 0; }
  void activateSubtree(Object& root);
  void deactivateSubtree(Object& root);
  void activateComponent(Component& c);
  void queueStart(Component& c);
  void runPendingStarts();
  void removeObject(Object& object);
  void removeComponent(Component& component);
  void registerObject(Object& object);
  void forget(Object& object);
  void addRoot(std::shared_ptr<Object> object);

  // ---- frames, time and timed routines (EngineFrames.cpp) ----
  void frame(float dt);  // the body of runFrame, inside its dispatch
  void runQuietWork();
  // The components a frame updates, in tree order: enabled, started, and with an onUpdate that
  // may do something. Kept between frames, so an idle frame walks a handful of components rather
  // than the whole tree; made again after anything that could add to it or reorder it.
  const std::vector<Component*>& updating() const;
  void markUpdatingStale() { updatingStale_ = true; }
  void startRoutine(Component& owner, RoutineStep step);
  void resumeRoutines();

  // ---- input and hit tests (EngineInput.cpp) ----
  bool deliver(Object& hit, bool submit);
  bool pressObject(Object& object, bool submit);

  // ---- the rest ----
  void applyLayout();      // EngineScreen.cpp
  void resolveLanguage();  // EngineWords.cpp
  void markEverything();
  // Every component enabled now, each once, in the order of their objects.
  std::vector<Component*> liveComponents();

  Host& host_;
  Engine* previous_ = nullptr;  // the engine that was current before this one (tests nest them)
  struct SceneEntry {
    SceneBuilder build;
    std::vector<std::string> needs;
  };
  std::map<std::string, SceneEntry, std::less<>> scenes_;
  std::string firstScene_;
  std::string activeScene_;
  std::string pendingScene_;
  bool loadPending_ = false;
  bool building_ = false;  // a scene builder is running: lifecycle waits for it
  bool asleep_ = false;    // buildAsleep: lifecycle never comes
  int instantiating_ = 0;
  int dispatchDepth_ = 0;
  bool quit_ = false;
  bool quitPending_ = false;

  std::vector<std::shared_ptr<Object>> sceneRoots_;
  std::vector<std::shared_ptr<Object>> keptRoots_;
  std::vector<std::shared_ptr<Object>> graveyard_;  // removed, freed at the end of the dispatch
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  // Every live object by id. Ids only grow, so registering appends in order and finding one is a
  // binary search; a forgotten object leaves a hole, swept out once holes are half the list. (A
  // hash map would bring its whole machinery into the web download for this one index.)
  std::vector<std::pair<unsigned, Object*>> byId_;
  size_t forgottenIds_ = 0;
  unsigned nextId_ = 1;

  mutable std::vector<Component*> updating_;
  mutable bool updatingStale_ = true;
  std::vector<Component*> running_;  // this frame's updates, as the frame began
  std::vector<Ref<Component>> startQueue_;
  std::vector<Routine> routines_;

  float deltaTime_ = 0;
  bool inFrame_ = false;  // runFrame is running, its dispatch's end included
  double time_ = 0;
  uint64_t frameCount_ = 0;
  std::vector<Key> keysNextFrame_;
  std::vector<Key> keysThisFrame_;

  std::mt19937_64 random_;
  std::string dataPath_ = ".";
  Callback<void()> storageListener_;
  std::vector<PlayedSound> sounds_;
  std::vector<Callback<void()>> quietWork_;
  std::vector<std::string> announcements_;
  std::vector<int> vibrations_;
  bool phoneLookLight_ = false;
  std::vector<OfferedFile> offeredFiles_;
  int textsAskedFor_ = 0;
  std::vector<std::string> shared_;
  std::vector<std::pair<std::string, Callback<void(bool)>>> awaiting_;
  std::string chosenLanguage_ = "phone";
  std::string phoneLanguage_ = "en";
  std::string wordsWanted_;
  std::optional<Words> words_;
  Journal journal_;

  ScreenDesigns designs_;
  std::optional<Variant> variant_;
  Vec2 screen_{};
  bool layoutDirty_ = false;
};

// Facades for game code.
namespace Time {
inline float deltaTime() { return Engine::current().deltaTime(); }
inline double time() { return Engine::current().time(); }
}  // namespace Time

namespace Input {
inline bool getKeyDown(Key key) { return Engine::current().keyDown(key); }
}  // namespace Input

namespace Random {
inline int range(int min, int maxExclusive) { return Engine::current().randomRange(min, maxExclusive); }
}  // namespace Random

namespace Scenes {
inline void load(std::string_view name) { Engine::current().loadScene(name); }
inline const std::string& activeName() { return Engine::current().activeSceneName(); }
}  // namespace Scenes

namespace Application {
inline void quit() { Engine::current().quit(); }
}  // namespace Application

namespace Announce {
inline void say(std::string text) { Engine::current().announce(std::move(text)); }
}  // namespace Announce

namespace Haptics {
inline void vibrate(int milliseconds) { Engine::current().vibrate(milliseconds); }
}  // namespace Haptics

namespace Share {
inline void offerFile(std::string name, std::string text) {
  Engine::current().offerFile(std::move(name), std::move(text));
}
inline void askForText() { Engine::current().askForText(); }
inline void shareLink(std::string fragment) { Engine::current().shareLink(std::move(fragment)); }
}  // namespace Share

namespace Appearance {
inline bool phoneLookLight() { return Engine::current().phoneLookLight(); }
}  // namespace Appearance

namespace Storage {
inline const std::string& persistentDataPath() { return Engine::current().persistentDataPath(); }
inline void changed() { Engine::current().notifyStorageChanged(); }
}  // namespace Storage

}  // namespace engine
