#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A designer file that cannot be loaded. The message reads
// "<file>: <json path>: expected <what>", e.g.
// "templates/Scorpion.json: /components/1/radius: expected a number".
class DataError : public std::runtime_error {
 public:
  // `file` is relative to the data folder; `jsonPath` is a JSON pointer
  // ("" for the whole file, shown as "/").
  DataError(std::string file, std::string jsonPath, std::string expected);

  // The error for a failed load-time check, whose message reads
  // "field.sub[2]: expected ..." (reported at that field under `at`) or is
  // free text (reported at `at`).
  static DataError FromCheck(const std::string& file, const std::string& at, const std::string& problem);

  const std::string& File() const { return file_; }
  const std::string& JsonPath() const { return jsonPath_; }
  const std::string& Expected() const { return expected_; }

 private:
  std::string file_;
  std::string jsonPath_;
  std::string expected_;
};

}  // namespace engine
