// The files of the web game: entries of the page's local storage, with a copy in IndexedDB
// (engine/Storage.h says what every store keeps to).
#pragma once

#include <memory>

#include "engine/Storage.h"

namespace web {

std::shared_ptr<engine::FileStore> browserFileStore();

}  // namespace web
