#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "game/events/BusProbe.h"
#include "game/events/GameEvents.h"

namespace {

// Heard only by the one raising thread while the workers run, and by the test
// after they have been joined, so its fields need no synchronisation.
struct Listener {
  int last_raise = -1;
  int duplicates = 0;
  int calls = 0;
  void onSetNumber(int raise_id) {
    if (raise_id == last_raise) ++duplicates;  // listed twice in one list
    last_raise = raise_id;
    ++calls;
  }
  GameEvents::UpdateSquareNumber handler() {
    return GameEvents::UpdateSquareNumber::bind<&Listener::onSetNumber>(this);
  }
};

TEST(GameEventsThreads, ConcurrentSubscribersNeverLoseOrDuplicateAHandler) {
  bus_probe::clearAll();
  constexpr int kThreads = 8;
  constexpr int kPerThread = 48;
  constexpr int kRounds = 60;
  std::vector<std::vector<Listener>> listeners(kThreads, std::vector<Listener>(kPerThread));

  // Each worker subscribes all of its listeners and unsubscribes them again,
  // in shuffled orders, round after round; in the last round it keeps the odd
  // ones. A lost compare-and-swap shows up as a missing or doubled handler.
  std::atomic<int> running{kThreads};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      std::mt19937 rng(1234u + static_cast<unsigned>(t));
      std::vector<int> order(kPerThread);
      for (int i = 0; i < kPerThread; ++i) order[i] = i;
      for (int round = 0; round < kRounds; ++round) {
        std::shuffle(order.begin(), order.end(), rng);
        for (int i : order) GameEvents::OnUpdateSquareNumber.subscribe(listeners[t][i].handler());
        std::shuffle(order.begin(), order.end(), rng);
        const bool last = round == kRounds - 1;
        for (int i : order) {
          if (last && i % 2 == 1) continue;
          GameEvents::OnUpdateSquareNumber.unsubscribe(listeners[t][i].handler());
        }
      }
      running.fetch_sub(1);
    });
  }

  // Meanwhile raises read whatever list stands; each must be whole.
  int raises = 0;
  while (running.load() > 0) GameEvents::UpdateSquareNumberMethod(raises++);
  for (std::thread& w : workers) w.join();

  for (auto& group : listeners)
    for (Listener& l : group) {
      EXPECT_EQ(l.duplicates, 0);
      l.calls = 0;
    }
  ASSERT_EQ(bus_probe::subscribers(GameEvents::OnUpdateSquareNumber),
            static_cast<std::size_t>(kThreads * kPerThread / 2));
  GameEvents::UpdateSquareNumberMethod(raises);
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(listeners[t][i].calls, i % 2) << "thread " << t << " listener " << i;

  bus_probe::clearAll();
}

// The raising thread frees replaced lists between its raises, as the engine does after each
// frame, while other threads keep replacing them. A list freed while a subscriber still copies
// it shows up under AddressSanitizer (the sanitize preset), and here as a lost or doubled handler.
TEST(GameEventsThreads, FreeingBetweenRaisesSparesListsThatSubscribersStillRead) {
  bus_probe::clearAll();
  constexpr int kThreads = 4;
  constexpr int kPerThread = 32;
  constexpr int kRounds = 80;
  std::vector<std::vector<Listener>> listeners(kThreads, std::vector<Listener>(kPerThread));
  std::atomic<int> running{kThreads};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        for (Listener& l : listeners[t]) GameEvents::OnUpdateSquareNumber.subscribe(l.handler());
        for (Listener& l : listeners[t]) GameEvents::OnUpdateSquareNumber.unsubscribe(l.handler());
      }
      running.fetch_sub(1);
    });
  }
  int raises = 0;
  while (running.load() > 0) {
    GameEvents::UpdateSquareNumberMethod(raises++);
    GameEvents::reclaimReplacedLists();
  }
  for (std::thread& w : workers) w.join();
  GameEvents::reclaimReplacedLists();

  for (auto& group : listeners)
    for (Listener& l : group) EXPECT_EQ(l.duplicates, 0);
  EXPECT_EQ(bus_probe::subscribers(GameEvents::OnUpdateSquareNumber), 0u);
  bus_probe::clearAll();
}

}  // namespace
