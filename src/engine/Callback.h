// Callback<R(Args...)>: a copyable callable for the engine's hooks (a control's actions, what a
// screen reader is told, a routine's steps, what waits for a service of the host).
//
// It holds what std::function holds and calls it the same way, without what the game never asks
// of one: the type of what it holds. On the web that question costs every lambda a type name in
// the download and two functions of its own; here a lambda brings three small ones (call, copy,
// drop). Calling an empty one throws std::bad_function_call, as std::function does.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
// Throws std::bad_function_call: one body for every kind of callback.
[[noreturn]] void throwEmptyCallback();
}  // namespace detail

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}  // NOLINT: as std::function, nullptr is the empty callback
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> &&
                                              std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
  Callback(F&& f) {  // NOLINT: takes a lambda or a function as std::function does
    using Held = std::decay_t<F>;
    // A null function pointer makes an empty callback (a function itself never is null).
    using Given = std::remove_reference_t<F>;
    if constexpr (std::is_pointer_v<Given> || std::is_member_pointer_v<Given>) {
      if (f == nullptr) return;
    }
    held_ = new Held(std::forward<F>(f));
    ops_ = &kOps<Held>;
  }
  Callback(const Callback& other) : ops_(other.ops_), held_(other.ops_ ? other.ops_->copy(other.held_) : nullptr) {}
  Callback(Callback&& other) noexcept
      : ops_(std::exchange(other.ops_, nullptr)), held_(std::exchange(other.held_, nullptr)) {}
  Callback& operator=(Callback other) noexcept {
    std::swap(ops_, other.ops_);
    std::swap(held_, other.held_);
    return *this;
  }
  ~Callback() {
    if (ops_) ops_->drop(held_);
  }

  explicit operator bool() const { return ops_ != nullptr; }
  friend bool operator==(const Callback& c, std::nullptr_t) { return !c; }

  R operator()(Args... args) const {
    if (!ops_) detail::throwEmptyCallback();
    return ops_->call(held_, std::forward<Args>(args)...);
  }

 private:
  struct Ops {
    R (*call)(void* held, Args&&... args);
    void* (*copy)(const void* held);
    void (*drop)(void* held);
  };
  template <class Held>
  static R callHeld(void* held, Args&&... args) {
    return static_cast<R>(std::invoke(*static_cast<Held*>(held), std::forward<Args>(args)...));
  }
  template <class Held>
  static void* copyHeld(const void* held) {
    return new Held(*static_cast<const Held*>(held));
  }
  template <class Held>
  static void dropHeld(void* held) {
    delete static_cast<Held*>(held);
  }
  template <class Held>
  static constexpr Ops kOps{&callHeld<Held>, &copyHeld<Held>, &dropHeld<Held>};

  const Ops* ops_ = nullptr;
  void* held_ = nullptr;
};

}  // namespace engine
