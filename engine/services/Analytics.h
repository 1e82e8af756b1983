#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<int64_t, double, std::string>;

struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;
};

// The publisher's events, one JSON line each in <folder>/analytics.jsonl:
//   {"event":"level_started","time":"20250131T235959Z","parameters":{"level":3}}
//   Analytics::LogEvent("level_failed", {{"reason", "Tower destroyed"}, {"progress", 0.5}});
// Never throws into the game: a file that cannot be written is reported once
// on stderr and the events are dropped. Until the app opens a folder (in
// tests and tools) events go nowhere.
class Analytics {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";

  static void Open(const std::filesystem::path& folder);
  static void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {});
  // The player's consent: while it is withheld, events are dropped unwritten.
  // Opening a folder starts with it given.
  static void SetConsent(bool given);
  static bool HasConsent();

 private:
  struct Sink {
    std::filesystem::path file;
    std::ofstream stream;
    bool failureReported = false;
    bool consent = true;
  };
  static Sink& Output();
  static void ReportFailure(Sink& sink, std::string_view reason);
};

}  // namespace engine
