#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "StratagemFixture.h"
#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/Enemy.h"
#include "game/player/FieldSetter.h"
#include "game/stratagems/AcidPool.h"
#include "game/stratagems/Barricade.h"

namespace areatest {

inline constexpr const char* SPECIAL = R"({"_type": "Special", "_integralAdditionType": "Add", "_upgradeVale": 1})";

// An upgrade table's steps, each given as its modules (JSON objects joined by commas).
inline std::string Steps(const std::vector<std::string>& modulesPerStep) {
  nlohmann::json steps = nlohmann::json::array();
  for (const std::string& modules : modulesPerStep) {
    steps.push_back({{"UpgradeList", nlohmann::json::parse("[" + modules + "]")}});
  }
  return steps.dump();
}

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The stratagem battle with creatures that have bodies, for the volumes of
// the pool, the barricade and the damage areas to feel.
class DamageAreaFixture : public stratagemtest::StratagemFixture {
 protected:
  static constexpr int32_t STURDY = 1000;
  // Frames that hold at least one physics step.
  static constexpr uint64_t STEP_FRAMES = 2;

  // A skill template "Skill<type>" of `Kind` with these stats and the table
  // "Skill<type>Upgrades" of these steps.
  template <class Kind>
  Kind& AddSkill(const std::string& type, const std::string& steps, nlohmann::json stats) {
    const std::string name = "Skill" + type;
    AddUpgradeTable(name + "Upgrades",
                    nlohmann::json{{"_type", type}, {"_upgrades", nlohmann::json::parse(steps)}}.dump());
    stats["stratagemType"] = type;
    stats["upgrades"] = name + "Upgrades";
    return AddSkillTemplate<Kind>(name, stats.dump());
  }

  // Touches the stratagem's button: the copy that starts deploying.
  template <class Kind>
  Kind& StartDeploying(game::StratagemType type) {
    Click(type);
    Kind* copy = Deploying<Kind>();
    if (!copy) throw std::logic_error("the button started no deployment");
    return *copy;
  }
  // The same, and the deployment runs to its end.
  template <class Kind>
  Kind& Deploy(game::StratagemType type) {
    Kind& copy = StartDeploying<Kind>(type);
    RunSeconds(copy.CurrDeploymentTime() + 0.05);
    return copy;
  }

  // Whether the part at `path` under `owner`'s object is shown.
  static bool Shows(const engine::Component& owner, const char* path) {
    return owner.GetTransform().Find(path)->GetGameObject().ActiveSelf();
  }
  // Root objects of that name: effects left standing on their own.
  size_t RootsNamed(std::string_view name) const {
    size_t count = 0;
    for (const engine::GameObject* root : world.RootObjects()) count += root->Name() == name;
    return count;
  }

  // A creature facing the soldier, started. It stays where it is put unless
  // `fields` lets it accelerate.
  game::Enemy& SpawnCreature(const glm::vec3& at, int32_t health = STURDY, const std::string& fields = "{}") {
    engine::GameObject& prototype = world.CreatePrototype("Creature" + std::to_string(++creatures_));
    Read(prototype.AddComponent<engine::Rigidbody>(), R"({"useGravity": false, "constraints": {"freezeRotation": true}})");
    Read(prototype.AddComponent<engine::SphereCollider>(), R"({"radius": 0.5})");
    game::Enemy& enemy = prototype.AddComponent<game::Enemy>();
    Read(enemy, R"({"_characterType": "Enemy", "_accelerationSpeed": 0, "_maxSpeed": 4, "_defaultHealth": )" +
                    std::to_string(health) + "}");
    Read(enemy, fields);
    const glm::vec3 toSoldier = soldier->GetTransform().Position() - at;
    const glm::quat facing = engine::Transform::LookRotation(glm::vec3(toSoldier.x, 0, toSoldier.z));
    game::Enemy& spawned = engine::Instantiate(enemy, at, facing);
    RunFrames(STEP_FRAMES);  // its Start, and the volumes it stands in hear of it
    return spawned;
  }

  // Moves a body by hand, as a push would (so it wakes), and lets a physics
  // step see where it is now.
  void Place(engine::Component& body, const glm::vec3& at) {
    engine::Rigidbody& rigidbody = *body.GetGameObject().GetComponent<engine::Rigidbody>();
    rigidbody.SetPosition(at);
    rigidbody.WakeUp();
    RunFrames(STEP_FRAMES);
  }

  // A part of a template, under `parent`.
  engine::GameObject& Part(engine::GameObject& parent, const std::string& name) {
    return world.CreatePrototype(name, &parent.GetTransform());
  }

  // The soldier gets a body: the keys walk him and volumes feel him.
  void GiveSoldierABody() {
    engine::GameObject& object = soldier->GetGameObject();
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetMass(70);
    body.SetUseGravity(false);
    body.SetConstraints({.freezeRotation = true});
    object.AddComponent<engine::CapsuleCollider>().SetRadius(0.35f);
    soldier->rb.Reset(&body);
    RunFrames(STEP_FRAMES);
  }

 private:
  int creatures_ = 0;
};

}  // namespace areatest
