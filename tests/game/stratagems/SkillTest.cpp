/*
 * Checks how a placed stratagem copy gets its stats from base values and an upgrade table, and how
 * a faulty skills list is refused at load. The first fixture lists two test skills and starts a
 * battle; its tests mostly pick cards with Take, place a copy and compare its stats as one value.
 * The refresh counter tells a copy that was left alone from one recomputed to the same numbers.
 * The second fixture writes a small data folder to disk, loads it and inspects the DataError that
 * is thrown.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "StratagemFixture.h"
#include "engine/data/DataError.h"
#include "engine/data/ResourceStore.h"
#include "game/stratagems/StratagemTypes.h"

namespace {

using game::StratagemType;
using stratagemtest::TestSkill;

// Every stat the test kind refreshes, to compare two copies.
struct Stats {
  // Field order matters: StatsOf and the expected values fill this struct by position, so a new
  // field needs the same place in each of them.
  int32_t level;
  float deploymentTime, cooldown;
  int32_t inventory;
  float attackRate, damage, radius;
  int32_t health, special;
  // Floats are compared exactly, which works because results such as 20 - 5 = 15 and 100 * 1.5 =
  // 150 carry no rounding error.
  bool operator==(const Stats&) const = default;
};

Stats StatsOf(const game::Skill& skill) {
  return {skill.CurrLevel(),  skill.CurrDeploymentTime(), skill.CurrCooldownTime, skill.CurrInventoryCount,
          skill.CurrAttackRate, skill.CurrDamage,         skill.CurrRadius,       skill.CurrHealth,
          skill.CurrSpecial};
}

// GoogleTest finds this by argument lookup and uses it to print both sides of a failed comparison.
std::ostream& operator<<(std::ostream& out, const Stats& s) {
  return out << "level " << s.level << ", deploy " << s.deploymentTime << ", cooldown " << s.cooldown << ", count "
             << s.inventory << ", rate " << s.attackRate << ", damage " << s.damage << ", radius " << s.radius
             << ", health " << s.health << ", special " << s.special;
}

// Base stats of the test kind (see AddTestSkill).
constexpr Stats BASE_AT_LEVEL_1{1, 2, 20, 2, 1, 10, 5, 100, 0};

class SkillTest : public stratagemtest::StratagemFixture {
 protected:
  // Both skills must be added before StartBattle, which puts the names gathered so far into the
  // skills list. Sentry's two steps allow levels 1 to 3.
  SkillTest() {
    AddTestSkill("Sentry", R"([
        {"UpgradeList": [{"_type": "Special"},
                         {"_type": "ModifyDamage", "_integralAdditionType": "Multiply", "_upgradeVale": 2}]},
        {"UpgradeList": [{"_type": "Special"}, {"_type": "Special"},
                         {"_type": "ModifyCooldown", "_integralAdditionType": "Subtract", "_upgradeVale": 5},
                         {"_type": "ModifyInventoryCount", "_upgradeVale": 1.9},
                         {"_type": "ModifyHealth", "_integralAdditionType": "Multiply", "_upgradeVale": 1.5},
                         {"_type": "ModifyAttackRate", "_upgradeVale": 1},
                         {"_type": "ModifiesAreaOfEffect", "_upgradeVale": 2}]}])");
    AddTestSkill("Barricade", R"([{"UpgradeList": [{"_type": "ModifyHealth", "_upgradeVale": 50}]}])");
    StartBattle();
  }

  // A fresh copy at the stratagem's current level, deployed and placed.
  TestSkill& PlaceCopy(StratagemType type) {
    Click(type);
    // Fetched before time runs, because Deploying answers only while the copy is being placed. The
    // 2 seconds below match the base deployment time from AddTestSkill.
    TestSkill& copy = *Deploying();
    RunSeconds(2);
    return copy;
  }
};

TEST_F(SkillTest, ALevelOneCopyRunsOnItsBaseStats) {
  Take(StratagemType::Sentry);
  const TestSkill& copy = PlaceCopy(StratagemType::Sentry);
  EXPECT_EQ(StatsOf(copy), BASE_AT_LEVEL_1);
  EXPECT_EQ(copy.refreshes, 0) << "no modules at level 1, so nothing to refresh";
  EXPECT_EQ(copy.MaxUpgrades(), 2);
}

TEST_F(SkillTest, ALevelThreeCopyFoldsBothStepsFromTheBase) {
  Take(StratagemType::Sentry, 3);
  const TestSkill& copy = PlaceCopy(StratagemType::Sentry);
  // Counts and health truncate toward zero: 2 + 1.9 gives 3.
  EXPECT_EQ(StatsOf(copy), (Stats{3, 2, 15, 3, 2, 20, 7, 150, 3}));
  // A single refresh covers both steps: damage 10 * 2 = 20 from the first, cooldown 20 - 5 = 15
  // from the second, and special 1 + 2 = 3 across them.
  EXPECT_EQ(copy.refreshes, 1);
}

TEST_F(SkillTest, AnUpgradeOfAnotherStratagemLeavesACopyAsItIs) {
  Take(StratagemType::Sentry);
  Take(StratagemType::Barricade);
  const TestSkill& copy = PlaceCopy(StratagemType::Sentry);
  // The pick before placing only brought Barricade to level 1; this one is a real upgrade, raised
  // while the Sentry copy stands and could react.
  Take(StratagemType::Barricade);
  EXPECT_EQ(StatsOf(copy), BASE_AT_LEVEL_1);
  EXPECT_EQ(copy.refreshes, 0);
}

TEST_F(SkillTest, TwoUpgradesMakeAPlacedCopyEqualToAFreshOneAtTheNewLevel) {
  Take(StratagemType::Sentry);
  const TestSkill& placed = PlaceCopy(StratagemType::Sentry);
  // The placed copy lives through two upgrades, while the fresh one starts at level 3. If each
  // refresh added to the last, the placed copy would end with special 1 + 3 = 4.
  Take(StratagemType::Sentry, 2);
  const TestSkill& fresh = PlaceCopy(StratagemType::Sentry);
  EXPECT_EQ(StatsOf(placed), StatsOf(fresh));
  EXPECT_EQ(placed.CurrLevel(), 3);
  EXPECT_EQ(placed.CurrSpecial, 3) << "recounted over every step, not added to";
}

TEST_F(SkillTest, ADestroyedCopyHearsNoMoreUpgrades) {
  Take(StratagemType::Sentry);
  TestSkill& copy = PlaceCopy(StratagemType::Sentry);
  // The baseline is read while the copy still listens. The test asks only for a drop, so it does
  // not depend on how many others listen.
  const size_t listening = game::StratagemManager::OnSkillUpgraded().ListenerCount();
  engine::Destroy(copy.GetGameObject());
  RunFrames(1);
  Take(StratagemType::Sentry);
  EXPECT_LT(game::StratagemManager::OnSkillUpgraded().ListenerCount(), listening);
}

TEST_F(SkillTest, TheSkillsListFindsTheFirstTemplateOfAType) {
  // AddTestSkill uses the type name as the title, so the title shows which template was found.
  // Barricade is listed second, so the search has to pass Sentry.
  EXPECT_EQ(skillsList->GetSkill(StratagemType::Barricade)->title, "Barricade");
  EXPECT_EQ(skillsList->GetSkill(StratagemType::AcidPool), nullptr);
}

// A data folder with one skill template whose table is of another type.
class SkillsListDataTest : public ::testing::Test {
 protected:
  // Both templates name the same Sentry table, which suits SkillSentry and clashes with
  // SkillMines. Each test writes its own skills list before it calls Load.
  SkillsListDataTest() {
    game::RegisterStratagemTypes();
    engine::TypeRegistry::Instance().RegisterComponent<TestSkill>();
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "outpost-skills-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    Write("scenes.json", R"({"scenes": []})");
    Write("physics.json", R"({"layers": ["Default"], "ignore": []})");
    Write("templates/SkillSentry.json", R"({"name": "SkillSentry", "components": [
        {"type": "TestSkill", "stratagemType": "Sentry", "upgrades": "SentryUpgrades"}]})");
    Write("templates/SkillMines.json", R"({"name": "SkillMines", "components": [
        {"type": "TestSkill", "stratagemType": "Mine", "upgrades": "SentryUpgrades"}]})");
    Write("assets/SentryUpgrades.json", R"({"type": "StratagemUpgradeListObject", "_type": "Sentry"})");
  }
  ~SkillsListDataTest() override { std::filesystem::remove_all(folder); }

  void Write(const std::string& path, const std::string& text) {
    // An ofstream does not create missing directories. The temporary stream closes at the end of
    // its statement, so the text is written out before a later Load.
    std::filesystem::create_directories((folder / path).parent_path());
    std::ofstream(folder / path) << text;
  }

  engine::World world;
  std::filesystem::path folder;
};

TEST_F(SkillsListDataTest, ATableOfAnotherTypeIsRejectedWithItsPlace) {
  Write("assets/SkillsList.json", R"({"type": "SkillsListSO", "skillsList": ["SkillSentry", "SkillMines"]})");
  try {
    engine::ResourceStore::Current().Load(folder);
    FAIL() << "a mine skill with the sentry's table was accepted";
  } catch (const engine::DataError& error) {
    EXPECT_EQ(error.File(), "assets/SkillsList.json");
    // The index is zero-based: SkillSentry at 0 passes and SkillMines at 1 is reported.
    EXPECT_EQ(error.JsonPath(), "/skillsList/1");
    EXPECT_NE(error.Expected().find("SentryUpgrades\" to be of type Mine"), std::string::npos) << error.what();
  }
}

TEST_F(SkillsListDataTest, ASkillWithoutATableIsRejected) {
  // Overwrites the fixture's template with one that has no upgrades key.
  Write("templates/SkillMines.json", R"({"name": "SkillMines", "components": [
      {"type": "TestSkill", "stratagemType": "Mine"}]})");
  Write("assets/SkillsList.json", R"({"type": "SkillsListSO", "skillsList": ["SkillMines"]})");
  try {
    engine::ResourceStore::Current().Load(folder);
    FAIL() << "a skill without a table was accepted";
  } catch (const engine::DataError& error) {
    EXPECT_EQ(error.JsonPath(), "/skillsList/0");
    EXPECT_NE(error.Expected().find("upgrades table"), std::string::npos) << error.what();
  }
}

}  // namespace
