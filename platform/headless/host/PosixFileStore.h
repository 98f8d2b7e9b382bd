// The files of a native front end: plain files, each written whole in one durable step
// (engine/Storage.h says what every store keeps to).
#pragma once

#include <memory>

#include "engine/Storage.h"

namespace headless {

std::shared_ptr<engine::FileStore> posixFileStore();

}  // namespace headless
