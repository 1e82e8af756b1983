#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/data/DataResolver.h"
#include "engine/data/ResourceStore.h"
#include "engine/data/JsonReader.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/MetaManager.h"
#include "game/player/Player.h"
#include "game/stratagems/Skill.h"
#include "game/stratagems/SkillsListSO.h"
#include "game/stratagems/StratagemManager.h"
#include "game/stratagems/StratagemUpgradeHandler.h"
#include "game/stratagems/StratagemUpgradeListObject.h"

namespace stratagemtest {

// A stratagem kind that places nothing: it refreshes every stat it has and
// counts what the manager asks of it.
class TestSkill final : public game::Skill {
  ENGINE_COMPONENT(TestSkill)

 public:
  int deploymentsStarted = 0;
  int interruptions = 0;
  int deployments = 0;
  int refreshes = 0;

  void StartDeployment() override { ++deploymentsStarted; }
  void OnDeploymentInterrupted() override {
    ++interruptions;
    Skill::OnDeploymentInterrupted();
  }
  void OnSkillDeployed() override {
    ++deployments;
    Skill::OnSkillDeployed();
  }
  void Reflect(engine::Reflector& r) override { Skill::Reflect(r); }

 protected:
  void UpdateUsedUpgrades() override {
    ++refreshes;
    UpdateCooldownTime();
    UpdateInventoryCount();
    UpdateAttackRate();
    UpdateDamage();
    UpdateRadius();
    UpdateHealth();
    UpdateSpecial();
  }
};

// A battle as the stratagems meet it: a soldier steered with the keys (he
// runs on the spot, having no body), the battle's GameManager, and one
// "Stratagems" object with the manager and the upgrade handler, both reading
// a skills list that a test fills (AddSkillTemplate, AddTestSkill) before it
// calls StartBattle(). Fields are read from JSON as the loader reads them;
// templates and assets made here resolve by name.
class StratagemFixture : public ::testing::Test, protected engine::DataResolver {
 protected:
  static constexpr int32_t MINE_DAMAGE = 60;

  StratagemFixture() {
    engine::SettingsStore::OpenInMemory();
    game::PlayerPrefsManager::SetIsTutorial(1);
    engine::ResourceStore::Current().Strings().Load(OUTPOST_DATA_DIR);  // the shipped texts, in English
    skillsList = std::make_shared<game::SkillsListSO>();
    AddAsset("SkillsList", skillsList);
  }
  ~StratagemFixture() override {
    engine::Time::SetTimeScale(1);
    engine::SettingsStore::OpenInMemory();
  }

  // An upgrade table from its fields: {"_type": "Sentry", "_upgrades": [...]}.
  std::shared_ptr<game::StratagemUpgradeListObject> AddUpgradeTable(const std::string& name, const std::string& json) {
    auto table = std::make_shared<game::StratagemUpgradeListObject>();
    Read(*table, json);
    AddAsset(name, table);
    return table;
  }

  // A skill template of `Kind` from its fields, listed in the skills list
  // after the ones added before it.
  template <class Kind>
  Kind& AddSkillTemplate(const std::string& name, const std::string& json) {
    engine::GameObject& prototype = world.CreatePrototype(name);
    Kind& skill = prototype.AddComponent<Kind>();
    Read(skill, json);
    templates_[name] = &prototype;
    skillNames_.push_back(name);
    return skill;
  }

  // A TestSkill template "Skill<type>" with the table "Skill<type>Upgrades"
  // of these level steps (a JSON array of {"UpgradeList": [...]}). Base
  // stats: 2 s to deploy, 20 s cooldown, 2 at once, attack rate 1, damage
  // 10, radius 5, health 100; `fields` may change them.
  TestSkill& AddTestSkill(const std::string& type, const std::string& steps = "[]",
                          const nlohmann::json& fields = nlohmann::json::object()) {
    const std::string name = "Skill" + type;
    AddUpgradeTable(name + "Upgrades",
                    nlohmann::json{{"_type", type}, {"_upgrades", nlohmann::json::parse(steps)}}.dump());
    nlohmann::json skill = {{"stratagemType", type}, {"title", type}, {"baseDeploymentTime", 2},
                            {"baseCooldownTime", 20},  {"baseInventoryCount", 2}, {"baseAttackRate", 1},
                            {"baseDamage", 10},        {"baseRadius", 5},        {"baseHealth", 100},
                            {"upgrades", name + "Upgrades"}};
    skill.update(fields);
    return AddSkillTemplate<TestSkill>(name, skill.dump());
  }

  // Lists the skills added so far and builds the battle as a scene loads:
  // every object wakes after all exist. Then runs one frame.
  void StartBattle() {
    nlohmann::json list = {{"skillsList", skillNames_}};
    Read(*skillsList, list.dump());
    skillsList->OnLoaded();
    world.BeginLoad();
    world.CreateObject("Meta").AddComponent<game::MetaManager>();  // the main menu was passed through
    auto& joystick = world.CreateObject("Joystick").AddComponent<engine::FloatingJoystick>();
    engine::GameObject& soldierObject = world.CreateObject("Soldier");
    world.CreateObject("Bar", &soldierObject.GetTransform());
    soldier = &soldierObject.AddComponent<game::Player>();
    Read(*soldier, R"({"_barStratagem": "Soldier/Bar"})");
    soldier->floatingJoystick.Reset(&joystick);
    battle = &world.CreateObject("Battle").AddComponent<game::GameManager>();
    Read(*battle, R"({"_player": "Soldier"})");
    engine::GameObject& systems = world.CreateObject("Stratagems");
    upgradeHandler = &systems.AddComponent<game::StratagemUpgradeHandler>();
    Read(*upgradeHandler, R"({"_skillsList": "SkillsList"})");
    manager = &systems.AddComponent<game::StratagemManager>();
    Read(*manager, nlohmann::json{{"_mineDamage", MINE_DAMAGE}, {"_skillsList", "SkillsList"}}.dump());
    world.EndLoad();
    world.RunFrames(1);
  }

  // A level-up card was picked.
  void Take(game::StratagemType type, int times = 1) {
    for (int i = 0; i < times; ++i) manager->UpgradeOrTakeStratagem(type);
  }
  // A stratagem button was touched; the cooldown it is given lands in
  // cooldownsStarted.
  void Click(game::StratagemType type) {
    manager->OnSkillClicked(type, [this, type](float cooldown) { cooldownsStarted.emplace_back(type, cooldown); });
  }
  // The copy of that stratagem being deployed, or nullptr.
  template <class Kind = TestSkill>
  Kind* Deploying() const {
    return dynamic_cast<Kind*>(manager->SkillTypeDeploying());
  }
  bool BarShown() const { return world.Find("Soldier/Bar")->ActiveSelf(); }

  void RunFrames(uint64_t frames) { world.RunFrames(frames); }
  void RunSeconds(double seconds) { world.RunFrames(static_cast<uint64_t>(seconds * 60 + 0.5)); }
  void Hold(engine::Key key) { world.PushInput({engine::InputEventType::KeyDown, 0, {}, key}); }
  void Release(engine::Key key) { world.PushInput({engine::InputEventType::KeyUp, 0, {}, key}); }

  // Reads `json` into `target`'s fields as a data file would.
  template <class T>
  void Read(T& target, const std::string& json) {
    engine::JsonReader::ReadAll(target, nlohmann::json::parse(json), "fixture", *this);
  }

  engine::World world;
  std::shared_ptr<game::SkillsListSO> skillsList;
  game::Player* soldier = nullptr;
  game::GameManager* battle = nullptr;
  game::StratagemManager* manager = nullptr;
  game::StratagemUpgradeHandler* upgradeHandler = nullptr;
  std::vector<std::pair<game::StratagemType, float>> cooldownsStarted;

  engine::GameObject* FindObject(std::string_view path) const override { return world.Find(path); }
  engine::GameObject* FindTemplate(std::string_view name) const override {
    auto found = templates_.find(std::string(name));
    return found == templates_.end() ? nullptr : found->second;
  }
  std::shared_ptr<engine::DataAsset> FindAsset(std::string_view name) const override {
    auto found = assets_.find(std::string(name));
    return found == assets_.end() ? nullptr : found->second;
  }
  std::string_view PathScope() const override { return "the stratagem test world"; }

 private:
  void AddAsset(const std::string& name, std::shared_ptr<engine::DataAsset> asset) {
    asset->SetAssetName(name);
    assets_[name] = std::move(asset);
  }

  std::map<std::string, engine::GameObject*> templates_;
  std::map<std::string, std::shared_ptr<engine::DataAsset>> assets_;
  std::vector<std::string> skillNames_;
};

}  // namespace stratagemtest
