#pragma once

#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace game {

class Enemy;

// A turret's range volume: the creatures that have walked into its trigger
// and not out of it again. A turret aims only at these, so a creature that
// walks away stops being a target.
class TurretRange final : public engine::Component {
  ENGINE_COMPONENT(TurretRange)

 public:
  const engine::OrderedSet<engine::Ref<Enemy>>& EnemiesInRange() const { return _enemiesInRange; }

  // Forgets the dead and the destroyed, then returns the creature nearest to
  // `from` by ground distance (of equal ones the first to enter), or nullptr.
  Enemy* GetNearestEnemy(const glm::vec3& from);

  // Resizes the volume; its trigger takes the new size at once.
  void SetScale(const glm::vec3& scale);

  void OnTriggerEnter(engine::Collider& other) override;
  void MakeRoom() override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void ForgetTheFallen();

  engine::OrderedSet<engine::Ref<Enemy>> _enemiesInRange;
};

}  // namespace game
