/*
 * Appends events as JSON lines to one file through a single Sink that the calls share. Open must
 * come first, and it sets consent back to given, so a refusal has to be set after it. Once a
 * failure is reported, events are dropped until the next Open.
 */
#include "engine/services/Analytics.h"

#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/services/PlayerDataFolder.h"
#include "engine/services/Timestamp.h"

namespace engine {

Analytics::Sink& Analytics::Output() {
  static Sink sink;
  return sink;
}

void Analytics::SetConsent(bool given) { Output().consent = given; }

bool Analytics::HasConsent() { return Output().consent; }

void Analytics::Open(const std::filesystem::path& folder) {
  Sink& sink = Output();
  // A fresh stream closes the file of an earlier Open and drops its error state.
  sink.stream = std::ofstream();
  sink.failureReported = false;
  sink.consent = true;
  sink.file = folder / kFileName;
  sink.stream.open(sink.file, std::ios::app | std::ios::binary);
  if (!sink.stream) ReportFailure(sink, std::strerror(errno));
}

void Analytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
  Sink& sink = Output();
  // An empty path means that Open has not run.
  if (sink.file.empty() || sink.failureReported || !sink.consent) return;
  try {
    nlohmann::json line = {{"event", name}, {"time", UtcTimestamp()}, {"parameters", nlohmann::json::object()}};
    for (const AnalyticsParameter& parameter : parameters) {
      // Each alternative keeps its own JSON type; of two parameters with one name, the later wins.
      std::visit([&](const auto& value) { line["parameters"][parameter.name] = value; }, parameter.value);
    }
    // One line per event, flushed at once, so a crash loses no earlier event.
    sink.stream << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
    if (!sink.stream) ReportFailure(sink, std::strerror(errno));
    KeepPlayerFiles();
  } catch (const std::exception& e) {
    ReportFailure(sink, e.what());
  }
}

void Analytics::ReportFailure(Sink& sink, std::string_view reason) {
  if (sink.failureReported) return;
  sink.failureReported = true;
  std::cerr << "analytics: cannot write " << sink.file.string() << " (" << reason
            << "); events of this run are dropped\n";
}

}  // namespace engine
