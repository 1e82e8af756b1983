#pragma once

#include <vector>

#include "engine/core/Engine.h"

namespace game {

class MissionController;

// The root of one level's map. When it is made it picks the saved mission
// (modulo the level's missions) and hides every other, so only that
// mission's objectives and set pieces take part in the battle.
class LevelController final : public engine::Component {
  ENGINE_COMPONENT(LevelController)

 public:
  const std::vector<engine::Ref<MissionController>>& Missions() const { return _missions; }
  // The mission of this battle; none in a level without missions.
  game::MissionController* CurrentMission() const { return _currentMission.Get(); }
  // Its index in Missions().
  int32_t CurrentMissionIndex() const { return _currentMissionIndex; }

  void Awake() override;
  void OnLoaded() override;
  void Reflect(engine::Reflector& r) override;

 private:
  std::vector<engine::Ref<MissionController>> _missions;
  engine::Ref<game::MissionController> _currentMission;
  int32_t _currentMissionIndex = 0;
};

}  // namespace game
