// What tests ask of the bus beyond the game's own use: how many handlers an event holds, and a
// clean bus between tests. The game never needs either, so they live here.
#pragma once

#include <cstddef>

#include "game/events/GameEvents.h"

namespace game_events {
struct TestAccess {
  template <class H>
  static std::size_t size(const Event<H>& event) {
    const ListHead* list = event.list_.load();
    return list ? list->count : 0;
  }
  template <class H>
  static void clear(Event<H>& event) {
    if (ListHead* old = event.list_.exchange(nullptr)) retire(old);
  }
};
}  // namespace game_events

namespace bus_probe {

// The number of handlers subscribed to `event` now.
template <class E>
std::size_t subscribers(const E& event) {
  return game_events::TestAccess::size(event);
}

// Drops every handler of all twelve events and frees the replaced lists; call it between tests,
// where no raise is running.
inline void clearAll() {
  using E = GameEvents;
  game_events::TestAccess::clear(E::OnUpdateSquareNumber);
  game_events::TestAccess::clear(E::OnIsNumberFinished);
  game_events::TestAccess::clear(E::OnSquareSelected);
  game_events::TestAccess::clear(E::OnCheckAutoCorrect);
  game_events::TestAccess::clear(E::OnRemoveUsedNote);
  game_events::TestAccess::clear(E::OnCheckChunkMatch);
  game_events::TestAccess::clear(E::OnWrongNumber);
  game_events::TestAccess::clear(E::OnGameOver);
  game_events::TestAccess::clear(E::OnClearNumber);
  game_events::TestAccess::clear(E::OnNotesActive);
  game_events::TestAccess::clear(E::OnContinueAfterGameOver);
  game_events::TestAccess::clear(E::OnBoardCompleted);
  E::reclaimReplacedLists();
}

}  // namespace bus_probe
