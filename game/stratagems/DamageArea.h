#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"

namespace game {

class Enemy;

// A trigger volume that burns, stings or shocks the creatures inside it: it
// remembers who walked in and, while enabled, hurts every one of them once
// per round. The acid pool, the flamethrower and the electric fence deal
// their damage through it.
class DamageArea final : public engine::Component {
  ENGINE_COMPONENT(DamageArea)

 public:
  void UpdateDamage(int32_t damage) { _damagePerRound = damage; }
  void UpdateRoundDuration(float newDuration) { _roundDuration = newDuration; }
  int32_t DamagePerRound() const { return _damagePerRound; }
  float RoundDuration() const { return _roundDuration; }
  bool IsFireDamage() const { return _isFireDamage; }
  // Entries in order of entry; one creature may be listed more than once.
  size_t EnemiesInsideCount() const { return _enemiesInside.size(); }

  // Hurts every listed creature once; gone and dead ones are dropped.
  void DealRound();

  void OnEnable() override;
  void MakeRoom() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Routine DamageRoutine();

  int32_t _damagePerRound = 0;
  float _roundDuration = 1;
  bool _isFireDamage = false;
  std::vector<engine::Ref<Enemy>> _enemiesInside;
  engine::RoutineHandle _damageRoutine;
};

}  // namespace game
