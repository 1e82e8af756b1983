#pragma once

#include "engine/core/Ref.h"

namespace game {

// Where a battle object that stands in for an interface registers itself
// when it wakes. `Link` must be implemented by a component, so the slot reads
// as empty once that component is destroyed.
template <class Link>
class LinkSlot {
 public:
  static void Register(Link& link) { Slot().Reset(&link); }
  static Link* Current() { return Slot().Get(); }

 private:
  static engine::Ref<Link>& Slot() {
    static engine::Ref<Link> current;
    return current;
  }
};

}  // namespace game
