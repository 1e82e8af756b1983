#include "game/missions/LevelManager.h"

#include <vector>

#include "engine/services/SceneManager.h"
#include "engine/services/SettingsBatch.h"
#include "game/common/ExitBattleLink.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/missions/LevelController.h"
#include "game/missions/MissionController.h"

namespace game {

LevelManager* LevelManager::Instance() { return engine::Living<LevelManager>().Get(); }

LastMissionResult& LevelManager::LastResult() { return engine::Lasting<LastMissionResult>(); }

// The saved level itself, not the level minus one: level 1 opens the
// template at index 1 when there are two or more.
size_t LevelManager::LevelTemplateIndex(int32_t level, size_t count) {
  return count == 0 ? 0 : static_cast<size_t>(level) % count;
}

void LevelManager::Awake() {
  if (!engine::ClaimLiving(*this)) return;
  // Whatever the scene put under the manager makes way for the level, and
  // never starts.
  std::vector<engine::GameObject*> children;
  for (engine::Transform* child : GetTransform().Children()) children.push_back(&child->GetGameObject());
  for (engine::GameObject* child : children) {
    child->SetActive(false);
    engine::Destroy(*child);
  }
  if (levels.empty()) return;
  const engine::Template<LevelController>& level =
      levels[LevelTemplateIndex(PlayerPrefsManager::CurrentLevel(), levels.size())];
  if (!level) return;
  LevelController& created = engine::Instantiate(*level, &GetTransform());
  _currentLevel = &created;
  _currentLevelName = level.Name();
  // The guided first battle is about the waves alone: its script waits for
  // each wave to be wiped out, which a nest never lets happen. Its map (the
  // ground, the light, the cover) stands without a mission.
  if (PlayerPrefsManager::IsTutorial() == 0) {
    if (MissionController* mission = created.CurrentMission()) mission->GetGameObject().SetActive(false);
  }
}

void LevelManager::CompleteCurrentLevel() {
  const LevelController* level = _currentLevel.Get();
  const MissionController* mission = level ? level->CurrentMission() : nullptr;
  MissionResult result;
  result.map = _currentLevelName;
  result.level = PlayerPrefsManager::CurrentLevel();
  result.mission = level ? level->CurrentMissionIndex() : 0;
  result.objectivesDone = mission ? mission->ObjectivesDone() : 0;
  result.objectivesCount = mission ? mission->ObjectivesCount() : 0;
  {
    // The next mission and the battle's money go to the disk in one write.
    engine::SettingsBatch oneWrite;
    if (ExitBattleLink* battle = ExitBattleLink::Current()) {
      const std::optional<ExitEarnings> earned = battle->EndByExit();
      if (!earned) return;
      result.money = earned->money;
      result.kills = earned->kills;
      result.currentWave = earned->currentWave;
    }
    AdvanceSavedProgress();
  }
  LastMissionResult& last = LastResult();
  last.result = result;
  last.exits += 1;
  last.shown = false;
  engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
}

// m < n, not m < n - 1: a level of n missions is left after n + 1 exits,
// the last of them playing mission 0 again.
void LevelManager::AdvanceSavedProgress() const {
  const LevelController* level = _currentLevel.Get();
  const auto n = static_cast<int32_t>(level ? level->Missions().size() : 0);
  const int32_t m = PlayerPrefsManager::CurrentMission();
  if (m < n) {
    PlayerPrefsManager::SetCurrentMission(m + 1);
  } else {
    PlayerPrefsManager::SetCurrentMission(0);
    PlayerPrefsManager::RaiseCurrentLevel();
  }
}

void LevelManager::Reflect(engine::Reflector& r) { r.Field("levels", levels); }

}  // namespace game
