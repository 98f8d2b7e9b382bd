// Object: a named node of the scene tree. It has a parent and ordered children, an active flag,
// a local position, scale and layout rectangle, and the components attached to it.
//
// Positions are in screen units with y pointing up; a child's position is relative to its
// parent's origin and scaled by its parent's scale. The layout rectangle is centred on the
// object's position.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Layout.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Selectable;

// The game is built without RTTI (its type descriptions are download the game never uses
// otherwise), on every target: each component type has an address of its own for a key, and its
// name is cut at compile time from the compiler's own text for a template of it, to the same name
// typeid would give.
namespace detail {
template <class T>
inline constexpr char kTypeKey = 0;

// "Button" for engine::Button, "Image" for engine::Image: the class name alone, after its last
// "::", as a demangled typeid would give it.
template <class T>
constexpr std::string_view compilerTypeText() {
  return __PRETTY_FUNCTION__;  // "... [T = engine::Image]" (clang), "... [with T = engine::Image; ...]" (g++)
}
constexpr std::string_view cutTypeName(std::string_view text) {
  const size_t start = text.find("T = ") + 4;
  size_t end = start;
  int depth = 0;  // inside template arguments, "; " and "]" belong to the name
  for (; end < text.size(); ++end) {
    const char c = text[end];
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    if (depth == 0 && (c == ']' || c == ';')) break;
  }
  std::string_view name = text.substr(start, end - start);
  if (const size_t colon = name.rfind("::"); colon != std::string_view::npos) name = name.substr(colon + 2);
  return name;
}
template <class T>
struct CompileTimeTypeName {
  static constexpr std::string_view cut = cutTypeName(compilerTypeText<T>());
  static constexpr auto chars = [] {
    std::array<char, cut.size()> out{};
    for (size_t i = 0; i < cut.size(); ++i) out[i] = cut[i];
    return out;
  }();
};
// The name of T that the build without RTTI uses.
template <class T>
std::string compileTimeTypeName() {
  return std::string(CompileTimeTypeName<T>::chars.data(), CompileTimeTypeName<T>::chars.size());
}
}  // namespace detail

// Whether a component type is copied when a template object carrying it is instantiated. Only
// the types that mark themselves with `using CopiedFromTemplates = TheType;` are: each type's copy
// is code that every phone downloads, and few types are ever copied. Instantiating a template
// that carries any other type stops with an error.
template <class T>
constexpr bool markedForTemplateCopies() {
  if constexpr (requires { typename T::CopiedFromTemplates; }) {
    return std::is_same_v<typename T::CopiedFromTemplates, T>;  // a base's mark does not count
  } else {
    return false;
  }
}

class Object : public std::enable_shared_from_this<Object> {
 public:
  // Makes a new object, as a root of the current scene or as the last child of parent.
  static Object& create(std::string name, Object* parent = nullptr);
  // The same for a literal name: the string is made in here, not at every call.
  static Object& create(const char* name, Object* parent = nullptr);
  // Copies a template object with all its components and children and makes the copy the last
  // child of parent (or a root). In a running scene the copy is created and enabled at once.
  static Object& instantiate(const Object& original, Object* parent = nullptr);
  // Removes an object with its children: they are disabled, then removed. Refs read as absent.
  static void remove(Object& object);
  static void remove(Component& component);

  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  // Identity, stable for the object's life; the front ends key their mirrors by it.
  unsigned id() const { return id_; }
  const std::string& name() const { return name_; }
  void setName(std::string name);

  // Tree.
  Object* parent() const { return parent_; }
  void setParent(Object* parent);
  size_t childCount() const { return children_.size(); }
  Object* child(size_t index) const { return children_.at(index).get(); }
  size_t siblingIndex() const;
  // The first direct child with this name, or nullptr.
  Object* findChild(std::string_view name) const;
  // "A/B/C": children by name from here.
  Object* findPath(std::string_view path) const;
  // "Root/A/B": the names from the root down to this object.
  std::string path() const;

  // Shown or hidden.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  // Layout.
  Vec3 localPosition() const { return position_; }
  void setLocalPosition(Vec3 position);
  Vec3 localScale() const { return scale_; }
  void setLocalScale(Vec3 scale);
  bool hasRect() const { return hasRect_; }
  Vec2 rectSize() const { return rectSize_; }
  void setRectSize(float width, float height);
  // The object takes no room of its own again.
  void clearRect();
  // Centre and size on the screen, after the parents' positions and scales.
  Rect screenRect() const;
  Vec3 worldScale() const;
  Vec3 worldPosition() const;

  // How this object places itself in each layout variant (Layout.h). Copies share them.
  void setPlacement(Variant variant, const Placement& placement);
  // Valid until the next setPlacement on this object, which replaces them all.
  const Placement* placement(Variant variant) const;

  // Objects marked so survive every later scene load (they become roots of their own).
  void keepAcrossSceneLoads();
  bool keptAcrossSceneLoads() const { return kept_; }

  // Components.
  template <class T, class... Args>
  T& add(Args&&... args) {
    // A plain new, handed over at once: every place that adds a component stays a call or two
    // long, with no smart pointer of its own to clean up should something fail.
    T* component = new T(std::forward<Args>(args)...);
    component->typeKey_ = &detail::kTypeKey<T>;
    attach(component, copyFor<T>(), &typeNameOf<T>);
    return *component;
  }
  template <class T>
  T* get() const {
    for (const auto& slot : slots_) {
      if (slot.component && !slot.component->removed()) {
        if (auto* found = as<T>(slot.component.get())) return found;
      }
    }
    return nullptr;
  }
  // c as a T (T may be const), or nullptr: c when it was added as exactly a T, and every control
  // for Selectable (they all have the control's view part); a class that derives from another
  // component class is found by its own type only.
  template <class T, class C>
  static T* as(C* c) {
    using Plain = std::remove_const_t<T>;
    if (c == nullptr) return nullptr;  // a removed component's slot
    if constexpr (std::is_same_v<Plain, Component>) {
      return c;
    } else if constexpr (std::is_same_v<Plain, Selectable>) {
      return c->viewPart() == ViewPart::Control ? static_cast<T*>(c) : nullptr;
    } else {
      return c->typeKey_ == &detail::kTypeKey<Plain> ? static_cast<T*>(c) : nullptr;
    }
  }
  size_t componentCount() const { return slots_.size(); }
  // May be nullptr for a removed component's slot.
  Component* componentAt(size_t slot) const { return slots_.at(slot).component.get(); }
  const std::string& componentTypeName(size_t slot) const { return slots_.at(slot).typeName(); }

  bool removed() const { return removed_; }

  // How many times this object or anything under it changed in a way a player could see (every
  // setter that marks the change journal counts, and so does a child added, moved or removed),
  // whether or not the journal is kept. Code that keeps what it read from many objects under one
  // parent reads them again only when the parent's count has moved.
  uint64_t changesBelow() const { return changesBelow_; }

 private:
  friend class Engine;
  friend class Component;
  friend class Journal;
  // A copy made with new; attach() owns it. Null for a type that is never copied (see
  // markedForTemplateCopies).
  using CopyFn = Component* (*)(const Component&);
  // Each type's name is worked out once, when it is first asked for; add() passes only the
  // function, so that every place that adds a component stays a few instructions long.
  using NameFn = const std::string& (*)();

  struct Slot {
    std::unique_ptr<Component> component;
    CopyFn copy;
    NameFn typeName;
  };

  struct Passkey {};

 public:
  Object(Passkey, std::string name);

 private:
  template <class T>
  static Component* copyOf(const Component& original) {
    T* copy = new T(static_cast<const T&>(original));
    copy->typeKey_ = &detail::kTypeKey<T>;
    return copy;
  }
  template <class T>
  static constexpr CopyFn copyFor() {
    if constexpr (!markedForTemplateCopies<T>()) {
      return nullptr;
    } else {
      return &copyOf<T>;
    }
  }
  template <class T>
  static const std::string& typeNameOf() {
    static const std::string name = detail::compileTimeTypeName<T>();
    return name;
  }

  // Takes ownership of component (made with new) before anything else, so it is freed whatever
  // happens after.
  void attach(Component* component, CopyFn copy, NameFn typeName);
  // The first component of the tree under o (o's own first) that this build does not copy.
  static const Component* firstUncopied(const Object& o);
  void detachFromParent();
  void markTransform();

  unsigned id_;
  std::string name_;
  Object* parent_ = nullptr;
  std::vector<std::shared_ptr<Object>> children_;
  std::vector<Slot> slots_;
  bool active_ = true;
  bool kept_ = false;
  bool removed_ = false;
  bool hasRect_ = false;
  Vec3 position_{};
  Vec3 scale_{1, 1, 1};
  Vec2 rectSize_{};
  std::shared_ptr<const std::array<std::optional<Placement>, kVariantCount>> placements_;
  std::unique_ptr<LayoutMemory> layoutMemory_;  // once the layout has placed it (EngineScreen.cpp)
  uint64_t changesBelow_ = 0;
  uint64_t journalBatch_ = 0;  // the change journal's batch this object was last marked in
  size_t journalEntry_ = 0;    // and its entry there
};

}  // namespace engine

template <class T>
T* engine::Component::getComponent() const {
  return object_->get<T>();
}

namespace engine::detail {
inline bool objectRemoved(const Object* object) { return object->removed(); }
inline Component* componentSlot(const Object* object, int slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= object->componentCount()) return nullptr;
  return object->componentAt(static_cast<size_t>(slot));
}
inline bool componentRemoved(const Component* component) { return component->removed_; }
inline Object* ownerOf(const Component* component) { return component->object_; }
inline int slotOf(const Component* component) { return component->slot_; }
}  // namespace engine::detail
