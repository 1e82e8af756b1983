#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "RunProcess.h"
#include "app/App.h"
#include "app/CommandLine.h"
#include "support/TempFolder.h"

namespace {

// Battles the autopilot plays from a fresh save folder.
struct Battles {
  const char* name;
  uint64_t seed;
  uint64_t count;
  bool guided;  // the fresh save's guided first battle, else IsTutorial=1 skips it
};
void PrintTo(const Battles& battles, std::ostream* out) { *out << battles.name; }

// The same battles played twice in this process and once in a child must end
// the same, line for line: a run is a function of its seed and its input,
// whatever ran before it in the process.
class DeterminismTest : public ::testing::TestWithParam<Battles> {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "outpost-determinism-XXXXXX").string();
    scratch = ::mkdtemp(pattern.data());
  }
  void TearDown() override { std::filesystem::remove_all(scratch); }

  std::vector<std::string> Arguments(const std::string& save) const {
    std::vector<std::string> arguments{"--headless", "--autopilot", "--battles", std::to_string(GetParam().count),
                                       "--seed", std::to_string(GetParam().seed), "--data", OUTPOST_DATA_DIR,
                                       "--save", (scratch / save).string()};
    if (!GetParam().guided) arguments.insert(arguments.end(), {"--pref", "IsTutorial=1"});
    return arguments;
  }

  std::string RunHere(const std::string& save) const {
    app::App game(app::ParseCommandLine(Arguments(save)));
    std::ostringstream report;
    game.Run(report);
    return report.str();
  }

  std::filesystem::path scratch;
};

// One result line per battle, without what the wall clock measured.
std::vector<nlohmann::json> Outcomes(const std::string& report) {
  std::vector<nlohmann::json> outcomes;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    nlohmann::json outcome = nlohmann::json::parse(line);
    outcome.erase("wallSeconds");
    outcomes.push_back(std::move(outcome));
  }
  return outcomes;
}

void ExpectSameOutcomes(const std::string& expected, const std::string& actual) {
  const std::vector<nlohmann::json> want = Outcomes(expected);
  const std::vector<nlohmann::json> got = Outcomes(actual);
  ASSERT_EQ(want.size(), got.size()) << expected << "\n" << actual;
  for (size_t battle = 0; battle < want.size(); ++battle) {
    SCOPED_TRACE("battle " + std::to_string(battle + 1));
    EXPECT_EQ(want[battle].size(), got[battle].size()) << got[battle];
    for (const auto& [field, value] : want[battle].items()) {
      EXPECT_EQ(got[battle].value(field, nlohmann::json()), value) << field;
    }
  }
}

TEST_P(DeterminismTest, EndsTheSameHereAgainAndInAChild) {
  // The child plays alongside, so the test takes two runs' time, not three.
  const StartedProcess child = StartProcess(OUTPOST_EXECUTABLE, Arguments("child"), scratch);
  const std::string first = RunHere("first");
  const std::string again = RunHere("again");
  const ProcessResult childRun = WaitForProcess(child);
  ASSERT_EQ(childRun.exitCode, 0) << childRun.err;

  const std::vector<nlohmann::json> outcomes = Outcomes(first);
  ASSERT_EQ(outcomes.size(), GetParam().count) << first;
  for (const nlohmann::json& outcome : outcomes) {
    EXPECT_NE(outcome["result"], "timeout") << outcome;
    EXPECT_EQ(outcome["outcomeHash"].get<std::string>().size(), 16u) << outcome;
  }
  {
    SCOPED_TRACE("again in this process");
    ExpectSameOutcomes(first, again);
  }
  {
    SCOPED_TRACE("in a child process");
    ExpectSameOutcomes(first, childRun.out);
  }
}

// At x2 a window runs two frames for each one it shows, every frame still
// 1/60 s, and the world's frame never reads the speed: a battle chosen at x2
// ends as it does at x1, frame for frame, outcome hash and all.
TEST(GameSpeedDeterminismTest, ABattleEndsTheSameAtEitherSpeed) {
  TempFolder scratch;
  const auto play = [&scratch](const std::string& speed) {
    app::App game(app::ParseCommandLine({"--headless", "--autopilot", "--seed", "5", "--data", OUTPOST_DATA_DIR,
                                         "--save", (scratch / speed).string(), "--pref", "IsTutorial=1", "--pref",
                                         "GameSpeed=" + speed}));
    std::ostringstream report;
    game.Run(report);
    return report.str();
  };
  const std::string normal = play("1");
  const std::string fast = play("2");
  ASSERT_EQ(Outcomes(normal).size(), 1u) << normal;
  EXPECT_NE(Outcomes(normal)[0]["result"], "timeout") << normal;
  ExpectSameOutcomes(normal, fast);
}

INSTANTIATE_TEST_SUITE_P(Battles, DeterminismTest,
                         ::testing::Values(Battles{"GuidedFirstBattle", 6, 1, true}, Battles{"TwoInARow", 3, 2, false}),
                         [](const auto& battles) { return std::string(battles.param.name); });

}  // namespace
