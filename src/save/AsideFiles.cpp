#include "save/AsideFiles.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Storage.h"
#include "engine/text/PathText.h"
#include "save/UtcStamp.h"

namespace aside_files {

std::optional<std::string> moveAside(const std::string& dir, const std::string& name, std::string& error) {
  const std::string prefix = name + ".bad-";
  std::vector<std::string> kept;
  for (const std::string& other : engine::Storage::list(dir)) {
    if (other.rfind(prefix, 0) == 0) kept.push_back(other);
  }
  const std::string stem = prefix + utcStampNow() + "-";
  int count = 1;
  for (const std::string& other : kept) {
    if (other.rfind(stem, 0) == 0) count = std::max(count, std::atoi(other.c_str() + stem.size()) + 1);
  }
  const std::string aside_name = stem + (count < 10 ? "0" : "") + std::to_string(count);
  const std::string aside = engine::pathCombine(dir, aside_name);
  if (!engine::Storage::rename(engine::pathCombine(dir, name), aside, &error)) return std::nullopt;
  return aside;
}

void prune(const std::string& dir, const std::string& name) {
  const std::string prefix = name + ".bad-";
  std::vector<std::string> kept;
  for (const std::string& other : engine::Storage::list(dir)) {
    if (other.rfind(prefix, 0) == 0) kept.push_back(other);
  }
  // The names sort by time: all but the newest few go.
  // A handful of names, as every move aside prunes them: sorted by insertion, which costs the web
  // download far less than std::sort's code for strings.
  for (size_t i = 1; i < kept.size(); ++i) {
    for (size_t j = i; j > 0 && kept[j] < kept[j - 1]; --j) std::swap(kept[j], kept[j - 1]);
  }
  for (size_t i = 0; i + kKept < kept.size(); ++i) {
    const std::string old = engine::pathCombine(dir, kept[i]);
    if (engine::Storage::remove(old)) {
      engine::Log::info("Removed \"" + old + "\": the newest " + std::to_string(kKept) + " files moved aside are kept");
    }
  }
}

}  // namespace aside_files
