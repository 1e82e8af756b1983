#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "support/KillAtRename.h"
#include "support/TempFolder.h"

namespace {

using Json = nlohmann::json;

struct Outcome {
  const char* name;
  Json before;  // the save the battle starts from
  std::vector<std::string> flags;
};

void PrintTo(const Outcome& outcome, std::ostream* out) { *out << outcome.name; }

// What a save holds of the player's progress; the other keys do not move in a battle.
Json Progress(const Json& save) {
  return {{"CurrentLevel", save.value("CurrentLevel", 1)},
          {"CurrentMission", save.value("CurrentMission", 0)},
          {"CurrentMoney", save.value("CurrentMoney", 0)},
          {"MetaUpgradeIndex", save.value("MetaUpgradeIndex", -1)}};
}

class OutcomeKillTest : public ::testing::TestWithParam<Outcome> {
 protected:
  std::filesystem::path Save() const { return folder / "settings.json"; }

  void StartFrom(const Json& save) {
    std::filesystem::remove_all(folder.Path());
    std::filesystem::create_directories(folder.Path());
    WriteFile(Save(), save.dump());
  }

  // The game itself, its output thrown away, on the folder's save.
  std::function<void()> Game() const {
    return [this] {
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::dup2(null, 2);
      std::vector<std::string> arguments = {OUTPOST_EXECUTABLE, "--headless", "--autopilot", "--battles", "1",
                                            "--seed",           "7",          "--data",      OUTPOST_DATA_DIR,
                                            "--save",           folder.Path().string()};
      arguments.insert(arguments.end(), GetParam().flags.begin(), GetParam().flags.end());
      std::vector<char*> argv;
      for (std::string& argument : arguments) argv.push_back(argument.data());
      argv.push_back(nullptr);
      ::execv(OUTPOST_EXECUTABLE, argv.data());
    };
  }

  TempFolder folder;
};

// The game is killed just before and just after each of its saves in turn,
// until a run ends with no save left to kill it at. Every kill leaves the
// progress of before the battle or of after it, never a mix, and the
// battle's end is one save (a win, a defeat or the exit). The consent was
// given before, so the notice writes nothing, and the money is short of the
// next upgrade node, so the main menu buys nothing.
TEST_P(OutcomeKillTest, KilledAtEverySaveTheProgressMovesWholeOrNotAtAll) {
  if (!TracingAllowed()) GTEST_SKIP() << "this machine does not let a test trace its child";
  const Outcome& outcome = GetParam();
  const Json before = Progress(outcome.before);
  std::vector<Json> killedAt;
  int saves = 0;
  for (bool finished = false; !finished; ++saves) {
    for (KillMoment moment : {KillMoment::kBeforeRename, KillMoment::kAfterRename}) {
      StartFrom(outcome.before);
      if (!RunKilledAtRename(Game(), saves + 1, moment)) {
        finished = true;
        break;
      }
      killedAt.push_back(Progress(Json::parse(ReadFile(Save()))));
    }
  }
  const Json after = Progress(Json::parse(ReadFile(Save())));
  EXPECT_EQ(saves - 1, 1) << "the battle's end is one save";
  EXPECT_GT(after["CurrentMoney"], before["CurrentMoney"]) << after;
  EXPECT_EQ(after["MetaUpgradeIndex"], before["MetaUpgradeIndex"]);
  for (size_t i = 0; i < killedAt.size(); ++i) {
    EXPECT_TRUE(killedAt[i] == before || killedAt[i] == after)
        << "kill " << i << " left " << killedAt[i] << ", neither " << before << " nor " << after;
  }
  EXPECT_EQ(killedAt.front(), before) << "killed before its save, the battle never happened";
  EXPECT_EQ(killedAt.back(), after) << "killed after its save, the battle is kept whole";
}

INSTANTIATE_TEST_SUITE_P(
    Battles, OutcomeKillTest,
    ::testing::Values(
        Outcome{"Win", {{"AnalyticsConsent", 1}, {"IsTutorial", 1}, {"CurrentMoney", 100}, {"MetaUpgradeIndex", 2}}, {}},
        Outcome{"Defeat",
                {{"AnalyticsConsent", 1},
                 {"IsTutorial", 1},
                 {"CurrentLevel", 30},
                 {"CurrentMoney", 100},
                 {"MetaUpgradeIndex", 2}},
                {"--stand-still"}}),
    [](const ::testing::TestParamInfo<Outcome>& test) { return std::string(test.param.name); });

}  // namespace
