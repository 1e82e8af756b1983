#pragma once

#include <array>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "DamageAreaFixture.h"
#include "engine/media/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/player/FieldSetter.h"
#include "game/player/Gun.h"
#include "game/stratagems/DamageArea.h"
#include "game/stratagems/SkillTurretFlamethrower.h"
#include "game/stratagems/Turret.h"
#include "game/stratagems/TurretRange.h"

namespace turrettest {

// The stratagem battle with the base tower and turret templates built as the
// shipped ones are. A sentry: a turning "Head" with four guns and the three
// barrel sets, a "Range" volume at 0.9 of its full size and landing smoke. A
// flamethrower: a single cannon "Head" and a "Double" cannon, each with a
// "Fire" that its "Shooting" animation lights and that holds its flames and
// fire areas. Both take the teleport effect "TeleportFX".
class TurretFixture : public areatest::DamageAreaFixture {
 protected:
  static constexpr float SENTRY_RANGE = 6;  // full size; the template stands at 0.9 of it
  static constexpr float SENTRY_RANGE_SCALE = 0.9f;
  static constexpr float FLAME_RANGE = 3;
  static constexpr float FLAME_DEPTH = 3;  // the single flame's template depth
  static constexpr float DEPLOYMENT_TIME = 1;

  TurretFixture() : teleportFX(world.CreatePrototype("TeleportFX")) {}

  // The tower at `at` (after StartBattle), for the sentries to land clear of.
  void BuildTower(const glm::vec3& at) {
    engine::GameObject& towerObject = world.CreateObject("Tower");
    towerObject.GetTransform().SetPosition(at);
    towerObject.AddComponent<game::Tower>();
    Read(world.CreateObject("Defence").AddComponent<game::TowerDefenseManager>(), R"({"_tower": "Tower"})");
  }

  // A sentry template "Skill<type>" whose table has these level steps; base
  // stats: 1 s to deploy, one at a time, radius 10.
  game::Turret& AddSentry(const std::string& type, const std::string& steps = "[]",
                          const nlohmann::json& fields = nlohmann::json::object()) {
    game::Turret& sentry = AddKind<game::Turret>(type, steps, fields);
    engine::GameObject& root = sentry.GetGameObject();
    engine::GameObject& head = Part(root, "Head");
    FieldSetter::Set(sentry, "_objectToRotate", head);
    const std::array<const char*, game::Turret::GUN_COUNT> gunFields = {"_gun", "_gun2", "_gun3", "_gun4"};
    for (size_t i = 0; i < gunFields.size(); ++i) {
      auto& gun = Part(head, "Gun" + std::to_string(i + 1)).AddComponent<game::Gun>();
      FieldSetter::Set(gun, "_turret", sentry);
      FieldSetter::Set(sentry, gunFields[i], gun.GetGameObject());
    }
    FieldSetter::Set(sentry, "_turretBarrelOne", Part(head, "BarrelOne"));
    FieldSetter::Set(sentry, "_turretBarrelTwo", Part(head, "BarrelTwo"));
    FieldSetter::Set(sentry, "_turretBarrelMultiple", Part(head, "BarrelMultiple"));
    AddRange(sentry, SENTRY_RANGE, SENTRY_RANGE_SCALE);
    return sentry;
  }

  // The flamethrower template "SkillSentryFlamethrower": 1 s to deploy, one
  // at a time, 5 damage a round every 0.5 s, radius 1.5.
  game::SkillTurretFlamethrower& AddFlamethrower(const std::string& steps = "[]",
                                                 const nlohmann::json& fields = nlohmann::json::object()) {
    nlohmann::json base = {{"baseAttackRate", 0.5}, {"baseDamage", 5}, {"baseRadius", 1.5}};
    base.update(fields);
    auto& flamethrower = AddKind<game::SkillTurretFlamethrower>("SentryFlamethrower", steps, base);
    engine::GameObject& root = flamethrower.GetGameObject();
    engine::GameObject& single = Part(root, "Head");
    engine::GameObject& twin = Part(root, "Double");
    FieldSetter::Set(flamethrower, "_objectToRotate", single);
    FieldSetter::Set(flamethrower, "_cannonSingle", single);
    FieldSetter::Set(flamethrower, "_cannonDouble", twin);
    engine::GameObject& singleFire = Fire(flamethrower, single);
    engine::GameObject& twinFire = Fire(flamethrower, twin);
    FieldSetter::Set(flamethrower, "_flamesNormal", Part(singleFire, "FlamesNormal"));
    FieldSetter::Set(flamethrower, "_flamesBlue", Part(singleFire, "FlamesBlue"));
    FieldSetter::Set(flamethrower, "_flamesBlueDouble", Part(twinFire, "FlamesBlueDouble"));
    engine::GameObject& zone = FireZone(flamethrower, "_fireDamageArea0", singleFire, "Zone");
    FieldSetter::Set(flamethrower, "_flamesSingleCollider", zone);
    FireZone(flamethrower, "_fireDamageArea1", twinFire, "ZoneLeft");
    FireZone(flamethrower, "_fireDamageArea2", twinFire, "ZoneRight");
    AddRange(flamethrower, FLAME_RANGE, 1);
    return flamethrower;
  }

  // Clicks the stratagem's button and stands through its deployment; the
  // placed copy.
  template <class Kind>
  Kind& Deploy(game::StratagemType type) {
    Click(type);
    Kind* placing = Deploying<Kind>();
    EXPECT_NE(placing, nullptr) << "no deployment started";
    RunSeconds(DEPLOYMENT_TIME + 0.05);
    return *placing;
  }

  // Moves a creature there. A teleport leaves a resting body asleep, and the
  // volumes would not hear of a sleeping body's move, so it is woken first.
  void Walk(game::Enemy& enemy, const glm::vec3& to) {
    enemy.GetGameObject().GetComponent<engine::Rigidbody>()->WakeUp();
    Place(enemy, to);
  }

  static const engine::Animator& AnimatorOf(const game::Skill& skill) {
    return *skill.GetGameObject().GetComponent<engine::Animator>();
  }
  static engine::GameObject& PartOf(const game::Skill& skill, const std::string& path) {
    return skill.GetTransform().Find(path)->GetGameObject();
  }
  static bool Shown(const game::Skill& skill, const std::string& path) { return PartOf(skill, path).ActiveSelf(); }

  engine::GameObject& teleportFX;

 private:
  template <class Kind>
  Kind& AddKind(const std::string& type, const std::string& steps, const nlohmann::json& fields) {
    const std::string name = "Skill" + type;
    AddUpgradeTable(name + "Upgrades",
                    nlohmann::json{{"_type", type}, {"_upgrades", nlohmann::json::parse(steps)}}.dump());
    nlohmann::json skill = {{"stratagemType", type},  {"baseDeploymentTime", DEPLOYMENT_TIME},
                            {"baseCooldownTime", 10}, {"baseInventoryCount", 1},
                            {"baseRadius", 10},       {"upgrades", name + "Upgrades"}};
    skill.update(fields);
    Kind& kind = AddSkillTemplate<Kind>(name, skill.dump());
    engine::GameObject& root = kind.GetGameObject();
    FieldSetter::Set(kind, "_anim", root.AddComponent<engine::Animator>());
    engine::GameObject& smoke = Part(root, "SpawnSmoke");
    smoke.SetActive(false);
    FieldSetter::Set(kind, "_spawnSmoke", smoke);
    FieldSetter::Set(kind, "_teleportFX", teleportFX);
    return kind;
  }

  void AddRange(game::TurretSkill& turret, float radius, float scale) {
    engine::GameObject& range = Part(turret.GetGameObject(), "Range");
    range.GetTransform().SetLocalScale(glm::vec3(scale));
    Read(range.AddComponent<engine::SphereCollider>(),
         R"({"isTrigger": true, "radius": )" + std::to_string(radius) + "}");
    FieldSetter::Set(turret, "_rangeCollider", range.AddComponent<game::TurretRange>());
  }

  // A cannon's "Fire": hidden, and shown while the turret shoots.
  engine::GameObject& Fire(game::TurretSkill& turret, engine::GameObject& cannon) {
    engine::GameObject& fire = Part(cannon, "Fire");
    fire.SetActive(false);
    engine::AnimatorBinding lit;
    lit.parameter = "Shooting";
    lit.target.Reset(&fire);
    turret.GetGameObject().GetComponent<engine::Animator>()->bindings.push_back(lit);
    return fire;
  }

  // A flame's fire area reaching FLAME_DEPTH ahead of the nozzle.
  engine::GameObject& FireZone(game::TurretSkill& turret, const char* field, engine::GameObject& fire,
                               const std::string& name) {
    engine::GameObject& zone = Part(fire, name);
    Read(
        zone.AddComponent<engine::BoxCollider>(),
        nlohmann::json{{"isTrigger", true}, {"size", {1, 1, FLAME_DEPTH}}, {"center", {0, 0, FLAME_DEPTH / 2}}}.dump());
    auto& area = zone.AddComponent<game::DamageArea>();
    Read(area, R"({"_isFireDamage": true})");
    FieldSetter::Set(turret, field, area);
    return zone;
  }
};

}  // namespace turrettest
