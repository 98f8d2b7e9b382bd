// Text from a script made safe to print back to a terminal: a line that names a missing object
// or holds binary junk must not move the cursor, change colours or flood the screen.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace headless {

// `raw` with every control byte (C0, DEL, C1), bidirectional override, line separator and
// invalid UTF-8 byte written as an escape ("\x1b", "\t"), cut after about `limit` bytes
// with a note of the full length.
std::string shownText(std::string_view raw, size_t limit = 200);

}  // namespace headless
