// The host of a native front end without a screen (the runner; the tests and benchmarks build on
// it): plain files, the system's entropy, and nothing heard, felt or spoken. What the game puts
// out stays in the engine's records, which the runner prints.
#pragma once

#include <memory>

#include "engine/Host.h"
#include "engine/Storage.h"

namespace headless {

class HeadlessHost : public engine::Host {
 public:
  HeadlessHost();
  engine::FileStore& files() override { return *files_; }
  void entropy(void* bytes, std::size_t size) override;

 private:
  std::shared_ptr<engine::FileStore> files_;
};

}  // namespace headless
