#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "game/enemies/AcidSlowEffect.h"
#include "game/stratagems/EntityQueue.h"
#include "game/stratagems/Skill.h"

namespace engine {
class Animator;
}

namespace game {

class CharacterBase;
class DamageArea;

// A puddle of acid the soldier pours in front of himself. Everyone standing
// in it is slowed, and creatures in it take acid damage every round. Special
// upgrades make it slow harder, turn it red and, at the third, bite twice as
// often.
class AcidPool final : public Skill {
  ENGINE_COMPONENT(AcidPool)

 public:
  static constexpr float POUR_DISTANCE = 1.6f;
  static constexpr float POOL_HEIGHT = 0.1f;
  static constexpr const char* SPAWN = "Spawn";
  static constexpr int32_t RED_FROM_SPECIAL = 2;
  static constexpr int32_t FAST_RHYTHM_FROM_SPECIAL = 3;
  static constexpr float FAST_ROUND_DURATION = 0.5f;
  // Slow factor by Special count; the last holds for every count above.
  static constexpr float SLOW_MULTIPLIERS[] = {0.66f, 0.3f, 0.2f};

  // The pools standing, oldest first.
  static EntityQueue<AcidPool>& Entities();
  // The slow factor every slowed creature reads; the pool set up last decides it.
  static float& AcidSlowEffectMultiplier() { return AcidSlowEffect::AcidSlowEffectMultiplier(); }

  void StartDeployment() override;
  void OnSkillDeployed() override;
  void OnSkillUpgradedHandler(StratagemType upgradedType) override;
  // Also hands the truncated damage to the acid.
  void UpdateDamage() override;

  void UpdateUpgradeVisuals();
  // The at-limit rule: the oldest pool goes at once, with no effect.
  void DestroyEntityIfAtLimit();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnDestroy() override;
  void MakeRoom() override;
  void Reflect(engine::Reflector& r) override;

 protected:
  void UpdateUsedUpgrades() override;

 private:
  static float SlowMultiplierFor(int32_t special);
  // The acid bites for the damage in force, truncated.
  void HandDamageToAcid();
  void SetContainerScale(float radius);

  engine::Ref<engine::Animator> _anim;
  engine::Ref<engine::GameObject> _container;
  engine::Ref<DamageArea> _damageArea;
  engine::Template<engine::GameObject> _acidPoolSpawnEffectPrefab;
  engine::Ref<engine::GameObject> _greenPool;
  engine::Ref<engine::GameObject> _redPool;
  engine::Ref<engine::GameObject> _acidPoolSpawnEffect;
  // Who this pool slows now, so that its removal lets them go.
  std::vector<engine::Ref<CharacterBase>> _slowedCharacters;
};

}  // namespace game
