/*
 * Starts the game executable as a child process and checks what a caller sees: exit code, standard
 * output, standard error and the saved settings. A good run prints its result on standard output
 * and exits with 0; a start that cannot work exits with 2, explains itself on standard error and
 * leaves standard output empty. Each test gets its own scratch folder, so no save carries over.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>

#include "RunProcess.h"

namespace {

// A fresh folder for one test's save files and captured output.
class HeadlessRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the X's in place, so the pattern has to be a mutable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "outpost-app-XXXXXX").string();
    scratch = ::mkdtemp(pattern.data());
  }
  void TearDown() override { std::filesystem::remove_all(scratch); }

  ProcessResult Run(std::vector<std::string> arguments) { return RunProcess(OUTPOST_EXECUTABLE, arguments, scratch); }
  std::string Save() const { return (scratch / "save").string(); }

  std::filesystem::path scratch;
};

// Counts newline characters, so a last line that is not ended does not count: expecting 1 also
// demands the closing newline.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Built from this source file's path, so the fixture is read from the source tree when the test
// runs.
const std::string kMinimalData = std::filesystem::path(__FILE__).parent_path() / "fixtures" / "minimal";

TEST_F(HeadlessRunTest, ReportsTheRunAsOneJsonLineAndSavesPrefs) {
  const ProcessResult run = Run({"--headless", "--frames", "30", "--seed", "7", "--data", kMinimalData, "--save",
                                 Save(), "--pref", "CurrentMoney=250"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Checked before parsing, since parse throws on a second JSON value after the first.
  ASSERT_EQ(Lines(run.out), 1) << run.out;
  const nlohmann::json report = nlohmann::json::parse(run.out);
  EXPECT_EQ(report["frames"], 30);
  // 30 frames of 1/60 s make 0.5 s; the tolerance allows for rounding. Wall time varies from run
  // to run, so only its sign is checked.
  EXPECT_NEAR(report["gameSeconds"].get<double>(), 0.5, 1e-6);
  EXPECT_GE(report["wallSeconds"].get<double>(), 0.0);
  EXPECT_EQ(report["seed"], 7);
  std::ifstream settings(scratch / "save" / "settings.json");
  EXPECT_EQ(nlohmann::json::parse(settings)["CurrentMoney"], 250) << "--pref is saved before the run";
}

TEST_F(HeadlessRunTest, RunsTheShippedData) {
  const ProcessResult run =
      Run({"--headless", "--frames", "120", "--seed", "1", "--data", OUTPOST_DATA_DIR, "--save", Save()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(nlohmann::json::parse(run.out)["frames"], 120);
}

TEST_F(HeadlessRunTest, WithoutADisplayItSaysSoAndPointsToHeadless) {
  // SDL_VIDEODRIVER goes as well, because it could name a driver that needs no display. The
  // variables stay unset for the rest of this test process.
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) ::unsetenv(variable);
  const ProcessResult run = Run({"--frames", "2", "--data", kMinimalData, "--save", Save()});
  EXPECT_EQ(run.exitCode, 2) << run.err;
  EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
  EXPECT_TRUE(run.out.empty()) << run.out;
}

TEST_F(HeadlessRunTest, UnusableStartIsOneLineAndExitCodeTwo) {
  std::filesystem::create_directories(scratch / "broken");
  // The array is cut off, so the folder exists but its JSON cannot be parsed. The temporary stream
  // closes at the end of the statement, which puts the text on disk before the child starts.
  std::ofstream(scratch / "broken" / "scenes.json") << "{\"scenes\": [";
  const std::string missing = (scratch / "no-such-folder").string();
  // Two rows fail on the data folder and two on the flags; all have to end in the same way.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--headless", "--data", missing, "--save", Save()}, "no data folder at " + missing},
      {{"--headless", "--data", (scratch / "broken").string(), "--save", Save()}, "scenes.json"},
      {{"--headless", "--frames", "many"}, "--frames: expected a whole number"},
      {{"--windowed"}, "unknown flag '--windowed'"},
  };
  for (const auto& [arguments, expected] : cases) {
    SCOPED_TRACE(expected);
    const ProcessResult run = Run(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(Lines(run.err), 1) << run.err;
    EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
