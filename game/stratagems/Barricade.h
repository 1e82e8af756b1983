#pragma once

#include "engine/core/Engine.h"
#include "game/stratagems/EntityQueue.h"
#include "game/stratagems/Skill.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace game {

class Tower;

// A wall section the soldier calls down in front of himself. Creatures
// attack it like a small tower (its Tower component carries the health) and
// it falls when that runs out. The soldier walks through: it lowers while he
// stands in it. A Special upgrade electrifies it.
class Barricade final : public Skill {
  ENGINE_COMPONENT(Barricade)

 public:
  static constexpr float PLACE_DISTANCE = 2.5f;
  static constexpr float PLACE_HEIGHT = 0.09f;
  static constexpr float TELEPORT_SECONDS = 1.0f;
  static constexpr float GOING_DOWN_SECONDS = 0.5f;
  // Metres of ground left between the wall and the base at the least.
  static constexpr float BASE_GAP = 0.2f;
  static constexpr const char* LOWER = "Lower";
  static constexpr const char* DOWN = "Down";

  // The barricades standing, oldest first.
  static EntityQueue<Barricade>& Entities();

  void StartDeployment() override;
  void OnSkillDeployed() override;
  void OnSkillUpgradedHandler(StratagemType upgradedType) override;

  void UpdateUpgradeVisuals();
  // The at-limit rule: the oldest barricade teleports away.
  void DestroyEntityIfAtLimit();

  bool IsPlayerInside() const { return _isPlayerInside; }
  bool IsGoingDown() const { return _isGoingDown; }

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void MakeRoom() override;
  void Reflect(engine::Reflector& r) override;

 protected:
  void UpdateUsedUpgrades() override;

 private:
  static constexpr const char* CLEAR_GOING_DOWN = "ClearGoingDown";

  static bool IsSoldier(const engine::Collider& other);
  glm::vec3 ClearOfTheBase(glm::vec3 spot) const;
  void LowerForSoldier(bool down);

  engine::Ref<engine::Animator> _anim;
  engine::Ref<engine::GameObject> _spawnSmoke;
  bool _isAlreadyBuilt = false;
  engine::Ref<engine::GameObject> _electricEffect;
  engine::Ref<engine::GameObject> _electricDamageArea;
  engine::Template<engine::GameObject> _teleportFX;
  // The solid part that stops creatures; the soldier passes while it is lowered.
  engine::Ref<engine::Collider> _wallCollider;

  bool _isGoingDown = false;
  bool _isPlayerInside = false;
  engine::Ref<Tower> _tower;
};

}  // namespace game
