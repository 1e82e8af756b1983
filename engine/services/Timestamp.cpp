/*
 * Formats the current UTC time; gmtime_r fills a local struct, so calls share no buffer.
 */
#include "engine/services/Timestamp.h"

#include <ctime>

namespace engine {

std::string UtcTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace engine
