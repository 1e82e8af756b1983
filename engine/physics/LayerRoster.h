#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "engine/core/Layers.h"
#include "engine/physics/FixtureLink.h"

namespace engine {

// The colliders with a Box2D fixture, by the layer their link was made for.
// A query on layers that hold only a few (the soldier's, the base's) looks at
// those instead of every shape the broad phase finds in its box, which in a
// crowd is dozens of creatures of layers the query does not want. Each layer
// is a list through the links themselves: joining and leaving allocate nothing.
class LayerRoster {
 public:
  void Add(FixtureLink& link);
  void Remove(FixtureLink& link);

  // How many the layers of `mask` hold, counted no further than past `limit`.
  size_t CountUpTo(uint32_t mask, size_t limit) const;
  template <class Visit>
  void ForEach(uint32_t mask, Visit&& visit) const {
    for (uint32_t left = mask; left != 0; left &= left - 1) {
      for (const FixtureLink* link = heads_[Place(left)]; link; link = link->rosterNext) visit(*link);
    }
  }

 private:
  static size_t Place(uint32_t mask) { return static_cast<size_t>(std::countr_zero(mask)); }

  std::array<FixtureLink*, Layers::kMaxLayers> heads_{};
  std::array<size_t, Layers::kMaxLayers> counts_{};
};

}  // namespace engine
