#include "engine/Journal.h"

namespace engine {

void Journal::mark(unsigned id, uint32_t flags) {
  if (!enabled_) return;
  auto [it, inserted] = index_.try_emplace(id, order_.size());
  if (inserted) {
    order_.push_back({id, flags});
  } else {
    order_[it->second].flags |= flags;
  }
}

std::vector<ChangeEntry> Journal::take() {
  std::vector<ChangeEntry> out;
  out.swap(order_);
  index_.clear();
  return out;
}

}  // namespace engine
