// Ref<T>: a non-owning handle to an object or a component that knows when its target is gone.
//
// The engine owns every object and component. Game code keeps references through Ref, never
// through raw pointers that could dangle: once the target is removed, get() answers nullptr and
// the handle reads as false. This is the liveness test singletons use ("is Instance still there?").
//
// When a template object is copied, Refs inside the copied components that point into the
// template's own subtree are redirected to the matching objects of the copy, so a copied object's
// reference to a child of its own names the copy's child, not the template's.
#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>

namespace engine {

class Object;
class Component;

namespace detail {
// Set while Object::instantiate copies components; maps template objects to their copies.
Object* remapped(const Object* original);
std::weak_ptr<Object> weakOf(Object* object);
// Inline, defined at the end of Object.h (which every user of a Ref includes through
// Component.h): game code follows its handles many times a frame.
inline bool objectRemoved(const Object* object);
inline Component* componentSlot(const Object* object, int slot);
inline bool componentRemoved(const Component* component);
inline Object* ownerOf(const Component* component);
inline int slotOf(const Component* component);
// Throws the failure of reaching through a handle whose target is gone: one body for every Ref,
// instead of a throw written out wherever a handle is followed.
[[noreturn]] void throwGoneTarget();
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { bind(target); }
  Ref(T& target) { bind(&target); }

  Ref(const Ref& other) : weak_(other.weak_), raw_(other.raw_), slot_(other.slot_) {
    if (raw_ != nullptr) {
      if (Object* copy = detail::remapped(raw_)) {
        raw_ = copy;
        weak_ = detail::weakOf(copy);
      }
    }
  }
  Ref& operator=(const Ref& other) = default;
  Ref(Ref&&) noexcept = default;
  Ref& operator=(Ref&&) noexcept = default;

  // The target, or nullptr once it has been removed (or was never set).
  T* get() const {
    if (raw_ == nullptr || weak_.expired() || detail::objectRemoved(raw_)) return nullptr;
    if constexpr (std::is_same_v<T, Object>) {
      return raw_;
    } else {
      Component* c = detail::componentSlot(raw_, slot_);
      if (c == nullptr || detail::componentRemoved(c)) return nullptr;
      return static_cast<T*>(c);
    }
  }
  // Reaching through a handle whose target is gone fails loudly (the engine logs it at the
  // callback it happened in) instead of following a null pointer.
  T* operator->() const { return &operator*(); }
  T& operator*() const {
    T* target = get();
    if (target == nullptr) detail::throwGoneTarget();
    return *target;
  }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }

  // Same target (both empty counts as the same).
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  void bind(T* target) {
    if (target == nullptr) return;
    if constexpr (std::is_same_v<T, Object>) {
      raw_ = target;
      slot_ = -1;
    } else {
      raw_ = detail::ownerOf(target);
      slot_ = detail::slotOf(target);
    }
    weak_ = detail::weakOf(raw_);
  }

  std::weak_ptr<Object> weak_;
  Object* raw_ = nullptr;
  int slot_ = -1;
};

}  // namespace engine
