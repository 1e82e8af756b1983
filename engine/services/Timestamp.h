#pragma once

#include <string>

namespace engine {

// The wall-clock time now in UTC, as 20250131T235959Z: sorts as it reads and
// is safe in a file name.
std::string UtcTimestamp();

}  // namespace engine
