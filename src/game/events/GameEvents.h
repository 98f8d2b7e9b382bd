#pragma once

// GameEvents: the static event bus through which the game screen's components
// talk without holding references to one another.
//
// Twelve fixed events. For each event `X` there are three names:
//
//   GameEvents::X            the handler type: one operation of one object,
//                            bound to that object
//   GameEvents::OnX          the event: holds X's handler list, offers
//                            subscribe() and unsubscribe()
//   GameEvents::XMethod /    the raise operation (the names are fixed: the
//   GameEvents::OnXMethod    first two events have no "On" in front)
//
// Binding a handler. A handler names an object and one of its operations;
// make it inside the class, so that the operation may be private:
//
//   void GridSquare::onEnable() {
//     GameEvents::OnUpdateSquareNumber.subscribe(
//         GameEvents::UpdateSquareNumber::bind<&GridSquare::onSetNumber>(this));
//   }
//   void GridSquare::onDisable() {
//     GameEvents::OnUpdateSquareNumber.unsubscribe(
//         GameEvents::UpdateSquareNumber::bind<&GridSquare::onSetNumber>(this));
//   }
//
// Two handlers are equal when they name the same object and the same
// operation, so a subscriber never keeps the handler it subscribed: it binds
// an equal one again to unsubscribe. A free function can be bound too, with or
// without an object it receives as its first argument:
//
//   void logNumber(int number);
//   void count(Counter* c, int number);
//   GameEvents::UpdateSquareNumber::bind<&logNumber>()
//   GameEvents::UpdateSquareNumber::bind<&count>(&counter)   // count(&counter, n)
//
// Raising. A raise calls every handler subscribed at the moment it starts, in
// the order they subscribed, each with the same arguments, and returns when
// the last one has returned; whatever they did, including nested raises, has
// happened by then:
//
//   GameEvents::UpdateSquareNumberMethod(5);
//   bool done = GameEvents::IsNumberFinishedMethod(5);
//   std::vector<int> hits = GameEvents::OnCheckAutoCorrectMethod(square_index, note);
//
//   - With nobody subscribed a raise does nothing; the two questions answer
//     false (IsNumberFinished) and a new empty list (CheckAutoCorrect).
//   - A question answers with the last handler's result; earlier results are
//     dropped.
//   - A handler that throws ends that raise: the handlers after it are not
//     called, and the exception reaches the raiser. The bus catches nothing.
//   - A handler that subscribes or unsubscribes during a raise changes only
//     later raises; the running raise still calls every handler it began with.
//   - Raises nest and may re-enter the same event; nothing is queued.
//
// Subscribing. subscribe() appends the handler; the same handler subscribed
// twice runs twice per raise. unsubscribe() removes the LAST equal handler
// (A, B, A less A leaves A, B); a handler that is not subscribed changes
// nothing and is not an error.
//
// Threads. The game subscribes and raises on the main thread only, but the
// lists are safe against concurrent subscribers anyway: a list, once built, is
// never changed; subscribe and unsubscribe build a new list and swap it in
// with a compare-and-swap, retrying when another thread got there first. A
// raise reads the list with one atomic load of a plain pointer: no lock, no
// reference count. An empty list is held as no list at all.
//
// Freeing. A list that has been swapped out may still be walked by a raise
// that began before the swap, so it is not freed then: it joins a queue of
// replaced lists, and GameEvents::reclaimReplacedLists() frees the queue. Call
// it only where no raise can be running: on the thread that raises (the main
// thread), outside every handler. The game has the engine call it after each
// frame. Subscribers on other threads may be running meanwhile: each announces
// itself while it reads a list, and the queue is kept until none is.

#include <atomic>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// The building blocks; the game names them only through GameEvents and its hooks.
namespace game_events {

// One variable per bound operation; its address is the operation's identity.
// It is writable on purpose: writable data is never merged by the linker or
// the wasm optimiser, while identical thunk bodies may be.
template <auto Operation>
inline char operation_identity = 0;

template <class MemberPointer>
struct MemberOf;
template <class Member, class Class>
struct MemberOf<Member Class::*> {
  using type = Class;
};

template <class Signature>
class Handler;

// A handler: an object, the identity of one operation, and a thunk that calls
// that operation on that object. Three pointers, trivially copyable; calling
// one costs one indirect call.
template <class Result, class... Args>
class Handler<Result(Args...)> {
 public:
  using Thunk = Result (*)(void* object, Args... args);

  // bind<&Class::operation>(object): the member operation of `object`.
  // bind<&function>(object):          function(object, args...).
  template <auto Operation, class Object>
  static Handler bind(Object* object) {
    if constexpr (std::is_member_function_pointer_v<decltype(Operation)>) {
      using Class = typename MemberOf<decltype(Operation)>::type;
      static_assert(std::is_invocable_r_v<Result, decltype(Operation), Class*, Args...>,
                    "the operation does not take this event's arguments or give its result");
      Class* target = object;
      return Handler(static_cast<void*>(target), &operation_identity<Operation>, &callMember<Operation, Class>);
    } else {
      static_assert(std::is_invocable_r_v<Result, decltype(Operation), Object*, Args...>,
                    "the function does not take (object, this event's arguments)");
      return Handler(static_cast<void*>(object), &operation_identity<Operation>, &callWithObject<Operation, Object>);
    }
  }

  // bind<&function>(): a free function of the event's arguments.
  template <auto Function>
  static Handler bind() {
    static_assert(std::is_invocable_r_v<Result, decltype(Function), Args...>,
                  "the function does not take this event's arguments or give its result");
    return Handler(nullptr, &operation_identity<Function>, &callFree<Function>);
  }

  Result operator()(Args... args) const { return thunk_(object_, args...); }

  const void* object() const { return object_; }
  const void* operation() const { return operation_; }

  friend bool operator==(const Handler& a, const Handler& b) {
    return a.object_ == b.object_ && a.operation_ == b.operation_;
  }

 private:
  Handler(void* object, const void* operation, Thunk thunk) : object_(object), operation_(operation), thunk_(thunk) {}

  template <auto Operation, class Class>
  static Result callMember(void* object, Args... args) {
    return static_cast<Result>((static_cast<Class*>(object)->*Operation)(args...));
  }
  template <auto Function, class Object>
  static Result callWithObject(void* object, Args... args) {
    return static_cast<Result>(Function(static_cast<Object*>(object), args...));
  }
  template <auto Function>
  static Result callFree(void*, Args... args) {
    return static_cast<Result>(Function(args...));
  }

  void* object_;
  const void* operation_;
  Thunk thunk_;
};

}  // namespace game_events

class GameEvents;

namespace game_events {

// A handler list as the bus publishes it: a header and `count` handlers after
// it, in one allocation. Built once, then only read, until it is freed.
struct ListHead {
  ListHead* next_replaced = nullptr;  // in the queue of replaced lists
  std::size_t count = 0;
};

// The raise path depends on this: one load of a plain pointer, never a lock.
static_assert(std::atomic<ListHead*>::is_always_lock_free, "the handler lists need a lock-free pointer");

// Queues a list that has been swapped out, to be freed by reclaimReplaced().
void retire(ListHead* list) noexcept;
// Frees the queued lists, unless a subscriber is reading one right now; see
// GameEvents::reclaimReplacedLists.
void reclaimReplaced() noexcept;

// Held by subscribe and unsubscribe while they may read a list, so that the
// lists they see are not freed under them.
class Writing {
 public:
  Writing() noexcept;
  ~Writing();
  Writing(const Writing&) = delete;
  Writing& operator=(const Writing&) = delete;
};

// Allocation and access for lists of one handler type.
template <class Handler>
struct Lists {
  static_assert(std::is_trivially_copyable_v<Handler> && std::is_trivially_destructible_v<Handler>);
  static constexpr std::size_t kOffset =
      (sizeof(ListHead) + alignof(Handler) - 1) / alignof(Handler) * alignof(Handler);

  static ListHead* make(std::size_t count) {
    void* memory = ::operator new(kOffset + count * sizeof(Handler));
    ListHead* list = ::new (memory) ListHead;
    list->count = count;
    return list;
  }
  // Handlers need no destructor, so a list of any type is freed the same way.
  static void free(ListHead* list) noexcept { ::operator delete(list); }

  static Handler* items(ListHead* list) noexcept {
    return std::launder(reinterpret_cast<Handler*>(reinterpret_cast<char*>(list) + kOffset));
  }
  static const Handler* items(const ListHead* list) noexcept {
    return std::launder(reinterpret_cast<const Handler*>(reinterpret_cast<const char*>(list) + kOffset));
  }
};

// One event: its immutable handler list and the lock-free subscribe and
// unsubscribe. Raising is GameEvents' business, through its raise operations.
template <class EventHandler>
class Event;

struct TestAccess;

template <class Result, class... Args>
class Event<Handler<Result(Args...)>> {
 public:
  using Handler = game_events::Handler<Result(Args...)>;

  constexpr Event() noexcept = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Appends `handler` to the list.
  void subscribe(const Handler& handler) {
    const Writing writing;
    ListHead* seen = list_.load();
    for (;;) {
      const std::size_t count = seen ? seen->count : 0;
      ListHead* next = L::make(count + 1);
      Handler* out = L::items(next);
      if (seen) out = std::uninitialized_copy_n(L::items(seen), count, out);
      ::new (static_cast<void*>(out)) Handler(handler);
      if (list_.compare_exchange_strong(seen, next)) {
        if (seen) retire(seen);
        return;
      }
      // Another subscriber swapped first; `seen` now holds its list, and
      // nobody ever saw `next`.
      L::free(next);
    }
  }

  // Removes the last handler equal to `handler`; nothing when there is none.
  void unsubscribe(const Handler& handler) {
    const Writing writing;
    ListHead* seen = list_.load();
    for (;;) {
      if (!seen) return;
      const Handler* items = L::items(seen);
      std::size_t at = seen->count;
      while (at > 0 && !(items[at - 1] == handler)) --at;
      if (at == 0) return;
      ListHead* next = nullptr;
      if (seen->count > 1) {
        next = L::make(seen->count - 1);
        Handler* out = std::uninitialized_copy_n(items, at - 1, L::items(next));
        std::uninitialized_copy(items + at, items + seen->count, out);
      }
      if (list_.compare_exchange_strong(seen, next)) {
        retire(seen);
        return;
      }
      if (next) L::free(next);
    }
  }

 protected:
  Result raise(Args... args) const {
    // The list of this moment: handlers that come or go while it is being
    // delivered change only later raises, and it stays allocated until the
    // engine's next quiet moment.
    const ListHead* list = list_.load(std::memory_order_acquire);
    if constexpr (std::is_void_v<Result>) {
      if (!list) return;
      for (const Handler *handler = L::items(list), *end = handler + list->count; handler != end; ++handler)
        (*handler)(args...);
    } else {
      Result answer{};
      if (!list) return answer;
      for (const Handler *handler = L::items(list), *end = handler + list->count; handler != end; ++handler)
        answer = (*handler)(args...);
      return answer;
    }
  }

 private:
  friend class ::GameEvents;
  friend struct TestAccess;
  using L = Lists<Handler>;

  std::atomic<ListHead*> list_{nullptr};
};

// A moment of the game that is no event of the bus: the same handlers, handler list, subscribe
// and unsubscribe, raised by the one part of the game that owns the moment (the moments around
// the cells' turn, board/CellHooks.h).
template <class EventHandler>
class Hook : public Event<EventHandler> {
 public:
  using Event<EventHandler>::raise;
};

}  // namespace game_events

class GameEvents {
 public:
  GameEvents() = delete;

  // Handler types, one per event, named like the event.
  using UpdateSquareNumber = game_events::Handler<void(int number)>;
  using IsNumberFinished = game_events::Handler<bool(int number)>;
  using SquareSelected = game_events::Handler<void(int square_index)>;
  using CheckAutoCorrect = game_events::Handler<std::vector<int>(int square_index, int note)>;
  using RemoveUsedNote = game_events::Handler<void(int square_index, int note)>;
  using CheckChunkMatch = game_events::Handler<void(int square_index)>;
  using WrongNumber = game_events::Handler<void()>;
  using GameOver = game_events::Handler<void()>;
  using ClearNumber = game_events::Handler<void()>;
  using NotesActive = game_events::Handler<void(bool active)>;
  using ContinueAfterGameOver = game_events::Handler<void()>;
  using BoardCompleted = game_events::Handler<void()>;

  // The events and their handler lists; all empty when the program starts.
  static game_events::Event<UpdateSquareNumber> OnUpdateSquareNumber;
  static game_events::Event<IsNumberFinished> OnIsNumberFinished;
  static game_events::Event<SquareSelected> OnSquareSelected;
  static game_events::Event<CheckAutoCorrect> OnCheckAutoCorrect;
  static game_events::Event<RemoveUsedNote> OnRemoveUsedNote;
  static game_events::Event<CheckChunkMatch> OnCheckChunkMatch;
  static game_events::Event<WrongNumber> OnWrongNumber;
  static game_events::Event<GameOver> OnGameOver;
  static game_events::Event<ClearNumber> OnClearNumber;
  static game_events::Event<NotesActive> OnNotesActive;
  static game_events::Event<ContinueAfterGameOver> OnContinueAfterGameOver;
  static game_events::Event<BoardCompleted> OnBoardCompleted;

  // A number key was tapped; `number` is its value, 1 to 9.
  static void UpdateSquareNumberMethod(int number);
  // Question: does every cell whose solution is `number` hold it? False with
  // nobody subscribed.
  static bool IsNumberFinishedMethod(int number);
  // The cell `square_index` was tapped.
  static void OnSquareSelectedMethod(int square_index);
  // Question, before `note` is written into cell `square_index`: which cells of
  // its row, column and box hold `note` as their number? Empty allows the
  // note; a new empty list with nobody subscribed.
  static std::vector<int> OnCheckAutoCorrectMethod(int square_index, int note);
  // `note` is being placed into cell `square_index`: drop it from the notes of
  // that cell's row, column and box.
  static void OnRemoveUsedNoteMethod(int square_index, int note);
  // Cell `square_index` has just received its correct number.
  static void OnCheckChunkMatchMethod(int square_index);
  // A wrong number was placed into a cell.
  static void OnWrongNumberMethod();
  // No life is left.
  static void OnGameOverMethod();
  // The eraser was tapped.
  static void OnClearNumberMethod();
  // Notes mode was switched on (`active` true) or off.
  static void OnNotesActiveMethod(bool active);
  // Play goes on after a game over (nothing in the game raises it).
  static void OnContinueAfterGameOverMethod();
  // Every cell holds its solution number.
  static void OnBoardCompletedMethod();

  // Frees the lists that subscribe and unsubscribe have replaced. Only where no
  // raise can be running: on the main thread, outside every handler (the
  // engine calls it after each frame).
  static void reclaimReplacedLists();
};
