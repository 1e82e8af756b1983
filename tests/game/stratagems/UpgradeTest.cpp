/*
 * Tests stratagem upgrades at three stages: the arithmetic that folds modules into a stat, the
 * reading and writing of upgrade tables as JSON, and the handler that picks the modules for a type
 * and level. The arithmetic tests build modules by hand and need no battle. The handler tests go
 * through tables registered before the battle starts. Throughout, modules are passed on as
 * pointers, in the order the table lists them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "StratagemFixture.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonWriter.h"
#include "game/stratagems/StratagemExtensions.h"

namespace {

using game::StratagemIntegralAdditionType;
using game::StratagemType;
using game::StratagemUpgradeModel;
using game::StratagemUpgradeType;
namespace ext = game::StratagemExtensions;

using Op = StratagemIntegralAdditionType;
using Up = StratagemUpgradeType;

// The pointers lead into the caller's vector, so they hold only while it lives and is not resized.
std::vector<const StratagemUpgradeModel*> Pointers(const std::vector<StratagemUpgradeModel>& modules) {
  std::vector<const StratagemUpgradeModel*> pointers;
  for (const StratagemUpgradeModel& module : modules) pointers.push_back(&module);
  return pointers;
}

// The stat functions share one signature, so a plain function pointer lets a single loop run every
// row.
struct FoldCase {
  const char* what;
  std::vector<StratagemUpgradeModel> modules;
  float (*calculate)(ext::Modules, float);
  float base;
  float expected;
};

TEST(StratagemExtensionsTest, FoldsEachStatFromTheBaseInTheDesignersOrder) {
  // Order decides the result: (20 - 2) * 0.5 is 9, while 20 * 0.5 - 2 is 8. A double also acts at
  // its own place in the list: (10 + 5) * 2 + 1 is 31, where doubling last would give 32.
  const FoldCase cases[] = {
      {"subtract, then halve", {{Up::ModifyCooldown, Op::Subtract, 2}, {Up::ModifyCooldown, Op::Multiply, 0.5f}},
       ext::CalculateTotalCooldown, 20, 9},
      {"halve, then subtract", {{Up::ModifyCooldown, Op::Multiply, 0.5f}, {Up::ModifyCooldown, Op::Subtract, 2}},
       ext::CalculateTotalCooldown, 20, 8},
      {"add, then multiply", {{Up::ModifyAttackRate, Op::Add, 5}, {Up::ModifyAttackRate, Op::Multiply, 2}},
       ext::CalculateAttackRate, 10, 30},
      {"multiply, then add", {{Up::ModifyAttackRate, Op::Multiply, 2}, {Up::ModifyAttackRate, Op::Add, 5}},
       ext::CalculateAttackRate, 10, 25},
      {"damage combines and doubles in order",
       {{Up::ModifyDamage, Op::Add, 5}, {Up::DoubleDamage, Op::Add, 0}, {Up::ModifyDamage, Op::Add, 1}},
       ext::CalculateTotalDamage, 10, 31},
      {"two doubles quadruple", {{Up::DoubleDamage, Op::Add, 1}, {Up::DoubleDamage, Op::Multiply, 3}},
       ext::CalculateTotalDamage, 10, 40},
      {"a double ignores its operation and operand", {{Up::DoubleDamage, Op::Divide, 0}},
       ext::CalculateTotalDamage, 10, 20},
      {"other types leave the base as it is",
       {{Up::ModifyCooldown, Op::Subtract, 2}, {Up::ModifyHealth, Op::Add, 50}, {Up::Special, Op::Add, 1}},
       ext::CalculateTotalAreaOfEffect, 0.3f, 0.3f},
      {"area", {{Up::ModifiesAreaOfEffect, Op::Multiply, 1.5f}}, ext::CalculateTotalAreaOfEffect, 4, 6},
      {"objects", {{Up::ModifyInventoryCount, Op::Add, 1}}, ext::CalculateTotalNumberOfObjects, 2, 3},
      {"health", {{Up::ModifyHealth, Op::Divide, 4}}, ext::CalculateTotalHealth, 100, 25},
      {"slowing", {{Up::ModifySlowingEffect, Op::Subtract, 0.25f}}, ext::CalculateTotalSlowingEffect, 0.75f, 0.5f},
      {"no modules", {}, ext::CalculateTotalDamage, 7.7f, 7.7f},
  };
  for (const FoldCase& fold : cases) {
    // Exact comparison works because these operands and results are exact in binary, or the base
    // comes back untouched. A row that rounds would need a tolerance.
    EXPECT_EQ(fold.calculate(Pointers(fold.modules), fold.base), fold.expected) << fold.what;
  }
}

TEST(StratagemExtensionsTest, DivisionByZeroFlowsOnAndAnUnknownOperationFails) {
  // Floating-point division by zero gives infinity and throws nothing, so the fold hands it on as
  // the stat.
  const std::vector<StratagemUpgradeModel> byZero = {{Up::ModifyHealth, Op::Divide, 0}};
  EXPECT_TRUE(std::isinf(ext::CalculateTotalHealth(Pointers(byZero), 100)));

  try {
    ext::CombineBaseAndAdditionalValue(static_cast<Op>(4), 1, 2);
    // Without this line a call that returned normally would let the test pass.
    FAIL() << "an operation outside Add to Divide must fail";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Type not supported!");
  }
}

TEST(StratagemExtensionsTest, CountsSpecialModulesWhateverTheirOperation) {
  const std::vector<StratagemUpgradeModel> modules = {
      {Up::Special, Op::Add, 1}, {Up::ModifyCooldown, Op::Add, 1}, {Up::Special, Op::Divide, 0}};
  // Modules are counted, not their operands summed: the one that divides by 0 counts like the one
  // that adds 1, and the cooldown between them is skipped.
  EXPECT_EQ(ext::TotalSpecialUpgrades(Pointers(modules)), 2);
  EXPECT_EQ(ext::TotalSpecialUpgrades({}), 0);
}

using UpgradeTableTest = stratagemtest::StratagemFixture;

TEST_F(UpgradeTableTest, SpecialIsReadAndWrittenByName) {
  // The type is given in three ways: by name, as 255, which is also Special, and as 9, the last
  // number before the gap.
  const auto table = AddUpgradeTable("Table", R"({"_type": "Mine", "_upgrades": [{"UpgradeList": [
      {"_type": "Special", "_description": "Bigger blast", "_integralAdditionType": "Add", "_upgradeVale": 1},
      {"_type": 255}, {"_type": 9}]}]})");
  const std::vector<StratagemUpgradeModel>& modules = table->Upgrades()[0].UpgradeList;
  EXPECT_EQ(modules[0].Type(), Up::Special);
  EXPECT_EQ(modules[0].Description(), "Bigger blast");
  EXPECT_EQ(modules[1].Type(), Up::Special);
  EXPECT_EQ(modules[2].Type(), Up::ModifyParticleSystem);
  const nlohmann::json written = engine::JsonWriter::WriteAsset(*table);
  // This module was read from the number 255, yet it is written back by name.
  EXPECT_EQ(written["_upgrades"][0]["UpgradeList"][1]["_type"], "Special");
  EXPECT_EQ(written["_type"], "Mine");
}

TEST_F(UpgradeTableTest, TheGapBeforeSpecialIsNoValue) {
  // 10 and 254 are the two ends of the gap between ModifyParticleSystem and Special. The quoted
  // entries carry their quotes into the JSON, so they arrive as strings and not as numbers.
  for (const char* value : {R"("")", "10", "254", R"("Sepcial")"}) {
    const std::string json = std::string(R"({"_upgrades": [{"UpgradeList": [{"_type": )") + value + "}]}]}";
    try {
      AddUpgradeTable("Broken", json);
      // Unlike FAIL, this does not leave the test, so the remaining values are still tried.
      ADD_FAILURE() << value << " was accepted";
    } catch (const engine::DataError& error) {
      EXPECT_EQ(error.JsonPath(), "/_upgrades/0/UpgradeList/0/_type") << value;
      // The list of accepted names must step straight from ModifyParticleSystem to Special, with
      // no entry for the numbers between.
      EXPECT_NE(error.Expected().find("ModifyParticleSystem, Special"), std::string::npos) << error.Expected();
    }
  }
}

class UpgradeHandlerTest : public stratagemtest::StratagemFixture {
 protected:
  // The tables must be in place before StartBattle. Sentry has an empty step in the middle,
  // Barricade has nothing but empty steps, and Mine gets no table, which together give the lookup
  // its edge cases.
  UpgradeHandlerTest() {
    AddTestSkill("Sentry", R"([
        {"UpgradeList": [{"_type": "ModifyCooldown", "_integralAdditionType": "Subtract", "_upgradeVale": 2}]},
        {"UpgradeList": []},
        {"UpgradeList": [{"_type": "ModifyDamage", "_upgradeVale": 5}, {"_type": "Special"}]}])");
    AddTestSkill("Barricade", R"([{"UpgradeList": []}, {"UpgradeList": []}])");
    StartBattle();
  }

  // The module types a lookup gives, or "none".
  std::string Lookup(StratagemType type, int32_t level) const {
    const game::UpgradeModels models = upgradeHandler->GetStratagemUpgrades(type, level);
    if (!models) return "none";
    std::string types;
    // Each name is followed by a space, so the expected strings end in one. A lookup that succeeds
    // with no modules gives an empty text, which stays distinct from "none".
    for (const StratagemUpgradeModel* module : *models)
      types += std::string(engine::EnumNames<Up>::names[static_cast<size_t>(module->Type())]) + " ";
    return types;
  }
};

TEST_F(UpgradeHandlerTest, CutsTheTableToTheLevel) {
  // A level takes that many steps from the front of the table, so level 3 joins all three of
  // Sentry's and level 7 gives the same. Zero and negative levels give no list at all.
  const struct {
    StratagemType type;
    int32_t level;
    std::string expected;
  } cases[] = {
      {StratagemType::Sentry, 0, "none"},
      {StratagemType::Sentry, -3, "none"},
      {StratagemType::Sentry, 1, "ModifyCooldown "},
      {StratagemType::Sentry, 2, "ModifyCooldown "},  // an empty step adds nothing
      {StratagemType::Sentry, 3, "ModifyCooldown ModifyDamage Special "},
      {StratagemType::Sentry, 7, "ModifyCooldown ModifyDamage Special "},
      {StratagemType::Barricade, 2, ""},  // empty, not none
      {StratagemType::Mine, 1, "none"},   // no table of that type
  };
  for (const auto& [type, level, expected] : cases) {
    EXPECT_EQ(Lookup(type, level), expected) << static_cast<int>(type) << " at " << level;
    // Made anew for each row, so a list left from an earlier lookup cannot pass for this one's
    // result. The Try form must report success exactly when the plain lookup gives a list, even an
    // empty one.
    game::UpgradeModels models;
    EXPECT_EQ(upgradeHandler->TryGetStratagemUpgrades(type, level, models), expected != "none");
    EXPECT_EQ(models.has_value(), expected != "none");
  }
  // This has to stop the test on failure, because the next line reads the second entry.
  ASSERT_EQ(upgradeHandler->Upgrades().size(), 2u);
  EXPECT_EQ(upgradeHandler->Upgrades()[1].Name(), "SkillBarricadeUpgrades") << "one table per skill, in list order";
}

}  // namespace
