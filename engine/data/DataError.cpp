/*
 * Builds the text and parts of a load error. FromCheck splits a check's message at ": expected "
 * and turns the field path before it into JSON pointer steps.
 */
#include "engine/data/DataError.h"

namespace engine {
namespace {

std::string Message(const std::string& file, const std::string& jsonPath, const std::string& expected) {
  return file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": expected " + expected;
}

}  // namespace

// The base class is initialized before the members, so Message reads the strings before they are
// moved from.
DataError::DataError(std::string file, std::string jsonPath, std::string expected)
    : std::runtime_error(Message(file, jsonPath, expected)),
      file_(std::move(file)),
      jsonPath_(std::move(jsonPath)),
      expected_(std::move(expected)) {}

DataError DataError::FromCheck(const std::string& file, const std::string& at, const std::string& problem) {
  const std::string marker = ": expected ";
  const size_t split = problem.find(marker);
  if (split == std::string::npos) return DataError(file, at, "valid values (" + problem + ")");
  // With `at` "/components/1", "field.sub[2]: expected a number" becomes
  // "/components/1/field/sub/2" and "a number".
  std::string pointer = at + "/";
  for (char c : problem.substr(0, split)) {
    if (c == '.' || c == '[') {
      pointer += '/';
    } else if (c != ']') {
      pointer += c;
    }
  }
  return DataError(file, pointer, problem.substr(split + marker.size()));
}

}  // namespace engine
