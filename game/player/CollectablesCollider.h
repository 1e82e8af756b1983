#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace game {

class CollectableCrystal;

// The soldier's pickup volume: it pulls the crystals inside it ever faster
// and collects each once it is close, feeding its experience to the battle.
// Its physics layer meets only crystals.
class CollectablesCollider final : public engine::Component {
  ENGINE_COMPONENT(CollectablesCollider)

 public:
  // Adds the crystal's experience to the battle and removes the crystal.
  void Collect(CollectableCrystal& crystal);
  size_t CountInRange() const { return _collectablesInRange.size(); }

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Reflect(engine::Reflector& r) override;

 private:
  void Pull(CollectableCrystal& crystal, float distance);

  std::vector<engine::Ref<CollectableCrystal>> _collectablesInRange;  // in order of entry
  std::vector<engine::Ref<CollectableCrystal>> _walk;                 // Update's copy of it
  float _speed = 21;
  float _collectDistance = 0.8f;
};

}  // namespace game
