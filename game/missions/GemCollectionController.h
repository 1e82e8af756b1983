#pragma once

#include <string_view>

#include "engine/core/Engine.h"
#include "game/missions/SceneEventTarget.h"
#include "game/player/MapTriggers.h"

namespace game {

class ObjectiveController;

// A gem site: three enemy groups wait hidden until the soldier walks into
// the site's volume (tagged "CollectingMission"), then all come at once.
class GemCollectionController final : public engine::Component, public EnemySpawningSite, public SceneEventTarget {
  ENGINE_COMPONENT(GemCollectionController)

 public:
  // Shows the three groups; again, it changes nothing.
  void SpawnEnemies() override;

  bool HasCall(std::string_view call) const override;
  void Call(std::string_view call) override;

  void Awake() override;
  void Reflect(engine::Reflector& r) override;

 private:
  void ShowGroups(bool shown);

  engine::Ref<engine::GameObject> _enemyGroup1stWave;
  engine::Ref<engine::GameObject> _enemyGroup2ndWave;
  engine::Ref<engine::GameObject> _enemyGroup3thWave;
  engine::Ref<ObjectiveController> _objectiveController;
};

}  // namespace game
