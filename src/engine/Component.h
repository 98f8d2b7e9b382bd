// Component: the base of every behaviour attached to an object.
//
// Lifecycle, in the order the engine calls it:
//   made       the constructor; the scene data then sets public fields
//   onCreate   once, when the object is first active in a running scene (singletons settle here)
//   onEnable   each time the component becomes enabled on an active object
//   onStart    once, after every object of its scene has been created and enabled, before the
//              first frame; for objects made while the scene runs, after the code that made them
//              has returned
//   onUpdate   once per frame while enabled
//
// Frames cost a phone its battery, so a front end may run them only when something needs one
// (Engine::secondsToNextFrame). A component whose onUpdate does work that depends on time passing
// says when it next needs a frame through secondsToNextUpdate; input that reaches onUpdate (a key)
// always brings a frame of its own. Most components have no onUpdate of their own: the first
// frame that reaches one finds that out, and later frames pass it by (so an override never calls
// the base onUpdate).
//   onDisable  each time it stops being enabled (also before removal and on scene unload)
//   onRemove   once, when it is removed
// A scene load first disables every object of the old scene, and only then removes them, so a
// component can still read its neighbours while they are being disabled.
#pragma once

#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "engine/Callback.h"
#include "engine/Ref.h"

namespace engine {

class Object;

// What a timed routine does after a step: wait a number of seconds, or end.
struct Wait {
  double seconds = 0;
  bool done = false;
  static Wait forSeconds(double s) { return {s, false}; }
  static Wait finished() { return {0, true}; }
};

// A wait that never ends: nothing to do until something else happens.
inline constexpr double kNever = std::numeric_limits<double>::infinity();

// One step of a timed routine; called again after each wait, until it answers Wait::finished().
using RoutineStep = Callback<Wait()>;

// Which of the engine's kinds a component is, for the view that front ends read (View.h): it
// finds all of an object's parts in one pass over its components instead of asking each kind in
// turn.
enum class ViewPart : unsigned char { Other, Image, Text, Control, Camera, Access, Accessible, GridCell, KeyBinding };

class Component {
 public:
  Component() = default;
  // A copy (made when a template object is instantiated) keeps the settings, not the life state.
  Component(const Component& other) : enabled_(other.enabled_), noUpdate_(other.noUpdate_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Object& gameObject() const { return *object_; }

  // The component's own on/off switch.
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool removed() const { return removed_; }

  template <class T>
  T* getComponent() const;

  // The class name, as the runner's tree shows it ("Image" for engine::Image).
  const std::string& typeName() const;
  virtual ViewPart viewPart() const { return ViewPart::Other; }

  // Start a timed routine on this component: its first step runs at once; after each wait it
  // resumes at a frame boundary. Routines end when their component is removed.
  void startRoutine(RoutineStep step);

 protected:
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onUpdate() { noUpdate_ = true; }
  // Seconds of engine time until this component's onUpdate next has work to do (0 for the very
  // next frame, kNever when nothing changes until input or an event arrives). Asked between
  // frames, of enabled and started components with an onUpdate of their own only.
  virtual double secondsToNextUpdate() const { return kNever; }
  virtual void onDisable() {}
  virtual void onRemove() {}
  // The application went to the background (true) or came back (false).
  virtual void onApplicationPause(bool /*paused*/) {}
  // The phone's own look turned light (true) or dark (false) while the game runs.
  virtual void onPhoneLookChanged(bool /*light*/) {}
  // A text the player gave the game when it asked for one (Share::askForText): a file picked or
  // a text pasted.
  virtual void onTextReceived(const std::string& /*text*/) {}

 private:
  friend class Object;
  friend class Engine;
  friend Object* detail::ownerOf(const Component*);
  friend int detail::slotOf(const Component*);
  friend bool detail::componentRemoved(const Component*);

  Object* object_ = nullptr;
  const void* typeKey_ = nullptr;  // the type it was added as (Object::as)
  int slot_ = -1;
  bool enabled_ = true;
  bool created_ = false;
  bool enableCalled_ = false;  // onEnable ran and onDisable has not yet answered it
  bool started_ = false;
  bool startQueued_ = false;
  bool updated_ = false;   // onUpdate has run once since the start: until then a frame is due
  bool noUpdate_ = false;  // its onUpdate is the base one, which does nothing
  bool removed_ = false;
};

}  // namespace engine

// Object.h defines getComponent once Object is complete.
#include "engine/Object.h"
