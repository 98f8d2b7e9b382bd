#include "HeadlessHost.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "PosixFileStore.h"

namespace headless {

HeadlessHost::HeadlessHost() : files_(posixFileStore()) {}

// A seed from the system's entropy; the clock only if it has none to give. Straight from the
// system rather than through std::random_device (and std::chrono's clocks), whose error
// reporting brings the C library's printf into a WebAssembly build of the runner.
void HeadlessHost::entropy(void* bytes, std::size_t size) {
  if (getentropy(bytes, size) == 0) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::uint64_t clock =
      static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
  std::memset(bytes, 0, size);
  std::memcpy(bytes, &clock, std::min(size, sizeof clock));
}

}  // namespace headless
