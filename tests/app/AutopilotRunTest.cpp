#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "RunProcess.h"
#include "engine/services/FileLock.h"

namespace {

// The shipped game played headless by the autopilot, from the consent scene on.
class AutopilotRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "outpost-autopilot-XXXXXX").string();
    scratch = ::mkdtemp(pattern.data());
  }
  void TearDown() override { std::filesystem::remove_all(scratch); }

  std::vector<nlohmann::json> Lines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream stream(out);
    for (std::string line; std::getline(stream, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  std::filesystem::path scratch;
};

TEST_F(AutopilotRunTest, TwoBattlesInARowSaveTheMoneyOfBoth) {
  const ProcessResult run =
      RunProcess(OUTPOST_EXECUTABLE,
                 {"--headless", "--autopilot", "--battles", "2", "--seed", "3", "--data", OUTPOST_DATA_DIR, "--save",
                  (scratch / "save").string(), "--pref", "IsTutorial=1", "--stats"},
                 scratch);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const nlohmann::json& battle = lines[i];
    EXPECT_TRUE(battle["result"] == "win" || battle["result"] == "exit" || battle["result"] == "loss") << battle;
    EXPECT_GE(battle["wavesReached"].get<int>(), 1);
    EXPECT_GT(battle["kills"].get<int>(), 0) << "the soldier shoots what comes";
    EXPECT_GT(battle["gameSeconds"].get<double>(), 10.0);
  }
  // A careful player wins the first level's mission and leaves by the
  // exit: its one mission done, the next battle plays it again.
  EXPECT_EQ(lines[0]["result"], "exit") << "a careful player completes the first level's mission";
  EXPECT_EQ(lines[0]["objectivesDone"], lines[0]["objectivesCount"]);
  EXPECT_EQ(lines[1]["level"], 1);
  EXPECT_EQ(lines[1]["savedMoney"], lines[0]["money"].get<int>() + lines[1]["money"].get<int>());
  EXPECT_GT(lines[2]["frames"].get<int>(), 0);
  EXPECT_GE(lines[2]["worstFrameMs"].get<double>(), lines[2]["meanFrameMs"].get<double>());
}

// Seed 29 boards the spaceship on a frame that also counts a kill: the line
// reports the money the exit saved, not the frame before's.
TEST_F(AutopilotRunTest, AnExitReportsTheMoneyItSaved) {
  const ProcessResult run =
      RunProcess(OUTPOST_EXECUTABLE,
                 {"--headless", "--autopilot", "--battles", "1", "--seed", "29", "--data", OUTPOST_DATA_DIR, "--save",
                  (scratch / "save").string(), "--pref", "IsTutorial=1", "--pref", "AnalyticsConsent=1"},
                 scratch);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u) << run.out;
  ASSERT_EQ(lines[0]["result"], "exit") << lines[0];
  EXPECT_EQ(lines[0]["money"], lines[0]["savedMoney"]) << lines[0];
}

// A focused battle takes the one stratagem, raises it above the rest, and leaves
// the sentry alone; a focus on no stratagem stops with the names there are.
TEST_F(AutopilotRunTest, AFocusedBattleTakesAndRaisesItsStratagemAndLeavesTheSentry) {
  for (const char* focus : {"SkillBarricade", "SkillAcidPool"}) {
    SCOPED_TRACE(focus);
    const ProcessResult run = RunProcess(OUTPOST_EXECUTABLE,
                                         {"--headless", "--autopilot", "--seed", "2", "--data", OUTPOST_DATA_DIR,
                                          "--save", (scratch / focus).string(), "--pref", "IsTutorial=1", "--pref",
                                          "CurrentLevel=3", "--focus", focus},
                                         scratch);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<nlohmann::json> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u) << run.out;
    const nlohmann::json& taken = lines[0]["stratagems"];
    const std::string type = std::string(focus).substr(5);  // the template's name less "Skill"
    ASSERT_TRUE(taken.contains(type)) << taken;
    EXPECT_GE(taken[type].get<int>(), 4) << "raised whenever dealt";
    for (const auto& [name, level] : taken.items()) EXPECT_LE(level.get<int>(), taken[type].get<int>()) << name;
    EXPECT_FALSE(taken.contains("Sentry")) << taken;
    EXPECT_GE(lines[0]["battleLevel"].get<int>(), 5) << "enough cards dealt for the raises to tell";
  }
  const ProcessResult wrong = RunProcess(OUTPOST_EXECUTABLE,
                                         {"--headless", "--autopilot", "--seed", "2", "--data", OUTPOST_DATA_DIR,
                                          "--save", (scratch / "wrong").string(), "--pref", "IsTutorial=1", "--focus",
                                          "SkillLaser"},
                                         scratch);
  EXPECT_NE(wrong.exitCode, 0);
  EXPECT_NE(wrong.err.find("--focus: no stratagem \"SkillLaser\""), std::string::npos) << wrong.err;
  EXPECT_NE(wrong.err.find("SkillOrbitalStrike"), std::string::npos) << wrong.err;
}

TEST_F(AutopilotRunTest, ASoldierWhoNeverMovesLosesThroughTheTower) {
  const ProcessResult run = RunProcess(OUTPOST_EXECUTABLE,
                                       {"--headless", "--autopilot", "--stand-still", "--seed", "1", "--data",
                                        OUTPOST_DATA_DIR, "--save", (scratch / "save").string(), "--pref",
                                        "IsTutorial=1"},
                                       scratch);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u) << run.out;
  EXPECT_EQ(lines[0]["result"], "loss");
  std::ifstream events(scratch / "save" / "analytics.jsonl");
  int failures = 0;
  for (std::string line; std::getline(events, line);) failures += nlohmann::json::parse(line)["event"] == "level_failed";
  EXPECT_EQ(failures, 1);
}

// 200 extra creatures bring the soldier down in under 600 frames of this
// battle; a stress run holds him and the base up and measures all its frames.
TEST_F(AutopilotRunTest, AStressRunMeasuresItsFramesAndEnds) {
  const ProcessResult run = RunProcess(OUTPOST_EXECUTABLE,
                                       {"--headless", "--autopilot", "--stress", "200", "--stress-frames", "900",
                                        "--battles", "2", "--stats", "--seed", "1", "--data", OUTPOST_DATA_DIR,
                                        "--save", (scratch / "save").string(), "--pref", "IsTutorial=1"},
                                       scratch);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<nlohmann::json> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u) << "the run ends with the first battle: " << run.out;
  EXPECT_EQ(lines[0]["result"], "timeout") << lines[0];
  EXPECT_EQ(lines[0]["cause"], "") << lines[0];
  EXPECT_EQ(lines[1]["frames"], 900) << lines[1];
}

// Another game holds the save folder: this one plays, tells the player it
// does not save, and its result line reports the money the disk still holds.
TEST_F(AutopilotRunTest, SecondGameOnASaveFolderPlaysWithoutSavingAndSaysWhatWasSaved) {
  const std::filesystem::path save = scratch / "save";
  std::filesystem::create_directories(save);
  std::ofstream(save / "settings.json") << R"({"IsTutorial": 1, "CurrentLevel": 30, "CurrentMoney": 1000})";
  const engine::FileLock otherGame(save / "settings.json.lock");
  ASSERT_TRUE(otherGame.Held());
  const ProcessResult run = RunProcess(OUTPOST_EXECUTABLE,
                                       {"--headless", "--autopilot", "--stand-still", "--seed", "7", "--data",
                                        OUTPOST_DATA_DIR, "--save", save.string()},
                                       scratch);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("another game is using " + save.string() + "; this one plays without saving"),
            std::string::npos)
      << run.err;
  const std::vector<nlohmann::json> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u) << run.out;
  EXPECT_GT(lines[0]["money"], 0);
  EXPECT_EQ(lines[0]["savedMoney"], 1000) << "nothing reached the disk";
  std::ifstream file(save / "settings.json");
  EXPECT_EQ(nlohmann::json::parse(file)["CurrentMoney"], 1000);
}

// Data that leaves the autopilot nothing to tap ends the run with one line
// instead of running for ever.
TEST_F(AutopilotRunTest, AutopilotStuckOutsideABattleFailsWithOneLine) {
  const std::filesystem::path data = scratch / "data";
  std::filesystem::copy(OUTPOST_DATA_DIR, data, std::filesystem::copy_options::recursive);
  std::ofstream(data / "scenes" / "Varnok Games DataPrivacy Scene.json", std::ios::trunc) << R"({"objects": []})";
  const ProcessResult run = RunProcess(
      OUTPOST_EXECUTABLE,
      {"--headless", "--autopilot", "--seed", "1", "--data", data.string(), "--save", (scratch / "save").string()},
      scratch);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err,
            "outpost: the autopilot reached no battle within 36000 frames; it is stuck in the scene \"Varnok Games "
            "DataPrivacy Scene\"\n");
  EXPECT_EQ(run.out, "");
}

}  // namespace
