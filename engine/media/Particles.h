#pragma once

#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class ParticleSystem;

// Moves every enabled particle system once per fixed step, after physics,
// so particle hits see the bodies where they now are.
class Particles final : public Subsystem {
 public:
  static constexpr int kOrder = 100;
  int Order() const override { return kOrder; }

  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);
  size_t SystemCount() const;

  void FixedStep(float step) override;

 private:
  // Systems may come and go during a step (a hit spawns an effect); new ones
  // wait for the next step, removed ones leave a hole until the step ends.
  std::vector<ParticleSystem*> systems_;
  bool stepping_ = false;
};

}  // namespace engine
