#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Throws DataError for the value at `at` in `file`.
[[noreturn]] void RejectData(const std::string& file, const nlohmann::json::json_pointer& at,
                             const std::string& expected);

// Rejects the first key of `object` that is not in `allowed`.
void CheckKeys(const nlohmann::json& object, const std::string& file, const nlohmann::json::json_pointer& at,
               std::span<const std::string_view> allowed);

// "a, b, c", for messages that list the choices.
template <class Names>
std::string JoinNames(const Names& names) {
  std::string joined;
  for (const auto& name : names) {
    if (!joined.empty()) joined += ", ";
    joined += name;
  }
  return joined;
}

}  // namespace engine
