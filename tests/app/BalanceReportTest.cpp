/*
 * Runs the game executable in report mode and checks the report.json it leaves in a scratch
 * folder. Each test asks for a plan so small that its counts follow by hand: seeds times missions
 * times two sides, without and with upgrades. Sums are compared with the battle lines in the same
 * report rather than with fixed scores, so a change of game balance does not by itself break them.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "RunProcess.h"

namespace {

// The report over the smallest plan: one seed of level 2, with and without upgrades.
TEST(BalanceReportTest, PlaysEachBattleInAChildAndSumsThemUpByLevel) {
  // mkdtemp writes the folder's final name over the X's, so it needs a mutable string and not a
  // literal.
  std::string pattern = (std::filesystem::temp_directory_path() / "outpost-report-XXXXXX").string();
  const std::filesystem::path scratch = ::mkdtemp(pattern.data());
  const ProcessResult run =
      RunProcess(OUTPOST_EXECUTABLE,
                 {"--report", (scratch / "report").string(), "--seeds", "1", "--levels", "2-2", "--data", OUTPOST_DATA_DIR},
                 scratch);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find('['), std::string::npos) << "no progress bar when the output is not a terminal";
  std::ifstream file(scratch / "report" / "report.json");
  const nlohmann::json report = nlohmann::json::parse(file);
  EXPECT_EQ(report["failed"].size(), 0u) << report["failed"];
  // One seed, one level and two sides make two battles. This is an ASSERT because the loop below
  // indexes both.
  ASSERT_EQ(report["battles"].size(), 2u);
  ASSERT_EQ(report["levels"].size(), 1u);
  const nlohmann::json& level = report["levels"][0];
  EXPECT_EQ(level["level"], 2);
  EXPECT_EQ(level["without"]["nodes"], 0);
  EXPECT_EQ(level["with"]["nodes"], 1) << "one node for the one level before";
  for (const char* side : {"without", "with"}) {
    SCOPED_TRACE(side);
    EXPECT_EQ(level[side]["battles"], 1);
    // The battle without upgrades comes first in the list, so index 0 belongs to "without" and 1
    // to "with".
    const nlohmann::json& battle = report["battles"][std::string(side) == "with" ? 1 : 0]["line"];
    EXPECT_EQ(battle["level"], 2) << "the battle starts at the level asked";
    EXPECT_EQ(level[side]["wins"], battle["result"] == "win" || battle["result"] == "exit" ? 1 : 0)
        << "leaving by the spaceship wins too";
    // The mean over one battle is that battle's own money, so no wider tolerance is needed.
    EXPECT_DOUBLE_EQ(level[side]["meanMoney"].get<double>(), battle["money"].get<double>());
    // There is one entry per lost battle: with a single battle the size is 1 after a loss and 0
    // otherwise.
    EXPECT_EQ(level[side]["lossWaves"].size(), battle["result"] == "loss" ? 1u : 0u);
  }
  EXPECT_FALSE(report["stratagems"].empty()) << "the autopilot takes cards";
  EXPECT_FALSE(std::filesystem::exists(scratch / "report" / "battles")) << "the children's folders go once read";
  std::filesystem::remove_all(scratch);
}

// The ochre flats hold two missions: the first one's battle tells, and the
// second is played with the same seed, each summed up on its own.
TEST(BalanceReportTest, EveryMissionOfALevelWhenAllAreAsked) {
  std::string pattern = (std::filesystem::temp_directory_path() / "outpost-report-XXXXXX").string();
  const std::filesystem::path scratch = ::mkdtemp(pattern.data());
  const ProcessResult run = RunProcess(OUTPOST_EXECUTABLE,
                                       {"--report", (scratch / "report").string(), "--seeds", "1", "--levels", "1-1",
                                        "--missions", "all", "--data", OUTPOST_DATA_DIR},
                                       scratch);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  std::ifstream file(scratch / "report" / "report.json");
  const nlohmann::json report = nlohmann::json::parse(file);
  // One seed, two missions and two sides make four battles; on a mismatch the list of failed
  // battles is printed.
  ASSERT_EQ(report["battles"].size(), 4u) << report["failed"];
  for (const nlohmann::json& battle : report["battles"]) {
    EXPECT_EQ(battle["line"]["mission"], battle["mission"]) << "the battle plays the mission asked";
    EXPECT_EQ(battle["line"]["missions"], 2);
  }
  ASSERT_EQ(report["missions"].size(), 2u);
  // Missions count from 0, unlike levels, and the entries stand in mission order.
  for (int mission : {0, 1}) {
    const nlohmann::json& entry = report["missions"][static_cast<size_t>(mission)];
    EXPECT_EQ(entry["level"], 1);
    EXPECT_EQ(entry["mission"], mission);
    EXPECT_EQ(entry["without"]["battles"], 1);
    EXPECT_EQ(entry["with"]["battles"], 1);
  }
  // One seed on each of two missions gives 2 for this side alone; the battles with upgrades are
  // summed apart.
  EXPECT_EQ(report["levels"][0]["without"]["battles"], 2) << "the level sums up both its missions";
  std::filesystem::remove_all(scratch);
}

}  // namespace
