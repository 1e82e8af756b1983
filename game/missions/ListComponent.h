#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "game/player/MapTriggers.h"

namespace game {

// Scene objects that belong together: the crystals of one gem, picked up
// all at once when the soldier walks into the gem's volume.
class ListComponent final : public engine::Component, public PickupList {
  ENGINE_COMPONENT(ListComponent)

 public:
  // The objects still there, in list order.
  std::vector<engine::GameObject*> List() const override;

  void Reflect(engine::Reflector& r) override { r.Field("List", _list); }

 private:
  std::vector<engine::Ref<engine::GameObject>> _list;
};

}  // namespace game
