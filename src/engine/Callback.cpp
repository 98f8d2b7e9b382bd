/*
 * Callback's call operator ends here when ops_ is null.
 */
#include "engine/Callback.h"

namespace engine::detail {
void throwEmptyCallback() { throw std::bad_function_call(); }
}  // namespace engine::detail
