// Frames, time and timed routines: what a frame runs and in what order, the components it
// updates, how long a front end may sleep before the next one, and the quiet work after it.
#include <algorithm>

#include "engine/Engine.h"
#include "engine/Guarded.h"

namespace engine {

using detail::guarded;
using detail::preOrder;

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

}  // namespace engine
