// The moment a damaged file was moved aside, as it stands in the kept file's name:
// "20250101T120000Z" (UTC, to the second).
#pragma once

#include <cstdint>
#include <string>

// Seconds since 1970-01-01T00:00:00Z; times before it read as that moment.
std::string utcStamp(std::int64_t secondsSinceEpoch);

// Now.
std::string utcStampNow();
