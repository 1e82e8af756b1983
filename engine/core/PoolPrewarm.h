#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace engine {

// Fills the World's pool with copies of the templates a scene makes in
// numbers (shots, spawns, effects) when the scene loads, so that its frames
// make no new objects even when a copy count reaches a new peak. The counts
// are the designer's: the most copies of each alive at once.
class PoolPrewarm final : public Component {
  ENGINE_COMPONENT(PoolPrewarm)

 public:
  struct Entry {
    Template<> copyOf;
    int32_t count = 0;
    void Reflect(Reflector& r);
  };

  void Awake() override;
  void OnLoaded() override;
  void Reflect(Reflector& r) override;

 private:
  std::vector<Entry> _copies;
};

}  // namespace engine
