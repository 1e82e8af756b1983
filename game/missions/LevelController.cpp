/*
 * Picks one mission of the level from the saved progress and leaves only its object active.
 */
#include "game/missions/LevelController.h"

#include <stdexcept>

#include "game/common/PlayerPrefsManager.h"
#include "game/missions/MissionController.h"

namespace game {

void LevelController::Awake() {
  const auto count = static_cast<int32_t>(_missions.size());
  // Also keeps the modulo below from dividing by zero.
  if (count == 0) return;
  // LevelManager can save an index equal to the count: with 3 missions, a saved 3 gives 3 % 3 = 0.
  _currentMissionIndex = PlayerPrefsManager::CurrentMission() % count;
  _currentMission = _missions[static_cast<size_t>(_currentMissionIndex)];
  for (int32_t m = 0; m < count; ++m) {
    if (MissionController* mission = _missions[static_cast<size_t>(m)].Get()) {
      mission->GetGameObject().SetActive(m == _currentMissionIndex);
    }
  }
}

void LevelController::OnLoaded() {
  for (const engine::Ref<MissionController>& mission : _missions) {
    if (!mission) throw std::invalid_argument("_missions: expected a path to a child object with a MissionController");
  }
}

void LevelController::Reflect(engine::Reflector& r) { r.Field("_missions", _missions); }

}  // namespace game
