// The host the tests run the game on: the runner's (plain files, the system's entropy), with a
// store a test may put in place of the plain files, and hooks for what a test watches or answers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "HeadlessHost.h"
#include "engine/Callback.h"

class TestHost : public headless::HeadlessHost {
 public:
  engine::FileStore& files() override { return store_ ? *store_ : HeadlessHost::files(); }
  // A store in place of the plain files; nullptr for the plain files again.
  void setFileStore(std::shared_ptr<engine::FileStore> store) { store_ = std::move(store); }

  // Each table of words the game asks for, as it asks.
  engine::Callback<void(const std::string&)> onWordsWanted;
  void wantWords(const std::string& code) override {
    if (onWordsWanted) onWordsWanted(code);
  }

  // The answer to the game's requests by name (none: every service is unavailable).
  engine::Callback<engine::Reply(std::string_view, const std::uint8_t*, std::size_t, std::vector<std::uint8_t>&)>
      onRequest;
  engine::Reply request(std::string_view service, const std::uint8_t* data, std::size_t size,
                        std::vector<std::uint8_t>& reply) override {
    return onRequest ? onRequest(service, data, size, reply) : engine::Reply::Unavailable;
  }

 private:
  std::shared_ptr<engine::FileStore> store_;
};
