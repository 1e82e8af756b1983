#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/media/Sprite.h"
#include "game/progression/UpgradeNodeType.h"

namespace game {

// What one kind of meta upgrade shows in the node pop-up (keys of the string
// table), and which effect it is.
struct MetaUpgradeTypeData {
  std::string Title;
  std::string Effect;
  std::string Description;
  engine::Asset<engine::Sprite> Icon;
  UpgradeNodeType Type = UpgradeNodeType::PlayerDamage;

  void Reflect(engine::Reflector& r) {
    r.Field("Title", Title);
    r.Field("Effect", Effect);
    r.Field("Description", Description);
    r.Field("Icon", Icon);
    r.Field("Type", Type);
  }
};

// One kind of meta upgrade; the track's nodes share these.
class MetaUpgradeSO final : public engine::DataAsset {
  ENGINE_ASSET(MetaUpgradeSO)
 public:
  MetaUpgradeTypeData Data;

  void Reflect(engine::Reflector& r) override { r.Field("Data", Data); }
};

}  // namespace game
