/*
 * Checks the event log that Analytics writes as one JSON object per line in analytics.jsonl. Each
 * test opens Analytics on its own temporary folder, logs events and then inspects the file or what
 * was printed to stderr. Analytics is used through static calls, so the folder opened last is the
 * one that receives the events.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"
#include "engine/services/Analytics.h"

using namespace engine;

namespace {

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    // With exceptions turned off, a bad line gives a discarded value. It is still added, so the
    // count of lines stays right.
    const auto parsed = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << "not JSON: " << line;
    lines.push_back(parsed);
  }
  return lines;
}

TEST(AnalyticsTest, EachEventIsOneJsonLineWithItsParameters) {
  TempFolder folder;
  Analytics::Open(folder.Path());
  Analytics::LogEvent("gameplay_started");
  Analytics::LogEvent("level_failed", {{"reason", "Tower destroyed\nor \"player\" died"}, {"progress", 0.25}});
  // The bytes 0xff 0xfe are never valid UTF-8, and nlohmann's dump throws on such text unless told
  // to replace it.
  Analytics::LogEvent("level_started", {{"level", int64_t{3}}, {"odd", std::string("\xff\xfe")}});
  Analytics::Open(folder.Path());  // a later run adds to the same file
  Analytics::LogEvent("level_completed");

  // Three events from the first opening and one from the second; an Open that truncated the file
  // would leave a single line.
  const auto lines = ReadLines(folder / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["event"], "gameplay_started");
  EXPECT_EQ(lines[0]["parameters"], nlohmann::json::object());
  EXPECT_TRUE(lines[0]["time"].is_string());
  EXPECT_EQ(lines[1]["parameters"]["reason"], "Tower destroyed\nor \"player\" died");
  EXPECT_EQ(lines[1]["parameters"]["progress"], 0.25);
  EXPECT_TRUE(lines[2]["parameters"]["level"].is_number_integer());
  EXPECT_EQ(lines[2]["parameters"]["level"], 3);
  EXPECT_TRUE(lines[2]["parameters"]["odd"].is_string()) << "bytes that are not UTF-8 are replaced, not thrown";
  EXPECT_EQ(lines[3]["event"], "level_completed");
}

TEST(AnalyticsTest, UnwritableFileIsReportedOnceAndNeverThrows) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "analytics.jsonl");  // a folder where the file should be
  testing::internal::CaptureStderr();
  Analytics::Open(folder.Path());
  EXPECT_NO_THROW(Analytics::LogEvent("gameplay_started"));
  EXPECT_NO_THROW(Analytics::LogEvent("level_started", {{"level", int64_t{1}}}));
  const std::string message = testing::internal::GetCapturedStderr();
  // The capture spans the opening and two events, yet only one line may be printed.
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_NE(message.find((folder / "analytics.jsonl").string()), std::string::npos) << message;
}

}  // namespace
