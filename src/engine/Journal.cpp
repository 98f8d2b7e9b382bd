/*
 * Folds repeated marks on one object into a single entry, found through the batch stamp and the
 * index kept on the object itself.
 */
#include "engine/Journal.h"

#include "engine/Object.h"

namespace engine {

namespace {
uint64_t g_lastBatch = 0;
}

Journal::Journal() : batch_(++g_lastBatch) {}

void Journal::count(Object& object) {
  for (Object* o = &object; o != nullptr; o = o->parent_) ++o->changesBelow_;
}

void Journal::mark(Object& object, uint32_t flags) {
  count(object);
  if (!enabled_) return;
  if (object.journalBatch_ == batch_) {
    order_[object.journalEntry_].flags |= flags;
    return;
  }
  object.journalBatch_ = batch_;
  object.journalEntry_ = order_.size();
  order_.push_back({object.id(), flags});
}

std::vector<ChangeEntry> Journal::take() {
  std::vector<ChangeEntry> out;
  out.swap(order_);
  // A fresh number makes all earlier stamps stale at once, without visiting the objects.
  batch_ = ++g_lastBatch;
  return out;
}

}  // namespace engine
