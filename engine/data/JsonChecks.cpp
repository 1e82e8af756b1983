/*
 * Turns failed checks into thrown DataErrors. CheckKeys walks an object's keys and hands the first
 * unknown one to RejectData, with a pointer to that key and the list of allowed names.
 */
#include "engine/data/JsonChecks.h"

#include <algorithm>

#include "engine/data/DataError.h"

namespace engine {

void RejectData(const std::string& file, const nlohmann::json::json_pointer& at, const std::string& expected) {
  throw DataError(file, at.to_string(), expected);
}

void CheckKeys(const nlohmann::json& object, const std::string& file, const nlohmann::json::json_pointer& at,
               std::span<const std::string_view> allowed) {
  for (const auto& [key, value] : object.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
      RejectData(file, at / key, "a known key (one of: " + JoinNames(allowed) + ")");
    }
  }
}

}  // namespace engine
