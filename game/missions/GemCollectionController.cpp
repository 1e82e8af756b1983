/*
 * Hides three enemy groups when the object wakes and shows them together on one request, made
 * either directly through SpawnEnemies or by name through Call.
 */
#include "game/missions/GemCollectionController.h"

#include "game/missions/ObjectiveController.h"

namespace game {
namespace {

constexpr std::string_view kSpawnEnemies = "SpawnEnemies";

}  // namespace

void GemCollectionController::Awake() { ShowGroups(false); }

void GemCollectionController::SpawnEnemies() { ShowGroups(true); }

void GemCollectionController::ShowGroups(bool shown) {
  for (const engine::Ref<engine::GameObject>* group : {&_enemyGroup1stWave, &_enemyGroup2ndWave, &_enemyGroup3thWave}) {
    // A reference that gives no object is skipped, so the other groups still switch. Each group's
    // whole object is switched, not its enemies one by one.
    if (engine::GameObject* object = group->Get()) object->SetActive(shown);
  }
}

bool GemCollectionController::HasCall(std::string_view call) const { return call == kSpawnEnemies; }

void GemCollectionController::Call(std::string_view call) {
  if (call == kSpawnEnemies) SpawnEnemies();
}

void GemCollectionController::Reflect(engine::Reflector& r) {
  r.Field("_enemyGroup1stWave", _enemyGroup1stWave);
  r.Field("_enemyGroup2ndWave", _enemyGroup2ndWave);
  r.Field("_enemyGroup3thWave", _enemyGroup3thWave);
  r.Field("_objectiveController", _objectiveController);
}

}  // namespace game
