#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace game {

class Enemy;
class ShieldHitTarget;
class Tower;

// The contact volume of a building. It lists the creatures pressing on it
// and every 0.33 s deals the sum of their bites to the building, rippling the
// base's shield at each attacker; spit that hits it hurts the building at once.
class DamagableByEnemy final : public engine::Component {
  ENGINE_COMPONENT(DamagableByEnemy)

 public:
  static constexpr float DAMAGE_INTERVAL = 0.33f;
  static constexpr const char* UNDER_ATTACK_MESSAGE = "MessageBaseUnderAttack";  // a key of the string table
  static constexpr float UNDER_ATTACK_MESSAGE_SECONDS = 1.5f;
  static constexpr float UNDER_ATTACK_MESSAGE_OFFSET_Y = -420;  // under the HUD's top band
  static constexpr float SHIELD_IMPACT_SIZE = 4.5f;
  static constexpr float SHIELD_IMPACT_WEAR = 0.0001f;

  void TakeDamage(int32_t damage);
  void ShieldOnHitEffect(const glm::vec3& hitPosition);
  engine::Routine CheckForDamage();
  size_t EnemyCount() const { return _enemiesList.size(); }

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Ref<Tower> _damagableObject;
  engine::Ref<ShieldHitTarget> _shieldController;
  bool _isMainBuilding = false;
  std::vector<engine::Ref<Enemy>> _enemiesList;  // in order of entry
};

}  // namespace game
