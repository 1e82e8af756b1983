/*
 * Gathers crystals that enter the volume, draws them to its centre and turns them into experience.
 * The trigger callbacks keep the list of crystals in range, and Update() either collects or pulls
 * each one. While a crystal is listed its being-pulled flag is set, which stops its own Update()
 * from moving it.
 */
#include "game/player/CollectablesCollider.h"

#include <algorithm>

#include "engine/audio/CueBus.h"
#include "engine/physics/Collider.h"
#include "game/player/CollectableCrystal.h"
#include "game/progression/LevelUpManager.h"

namespace game {
namespace {

constexpr float kPullGainPerSecond = 3.7f;

}  // namespace

void CollectablesCollider::Collect(CollectableCrystal& crystal) {
  std::erase_if(_collectablesInRange, [&](const auto& entry) { return entry.Get() == &crystal; });
  engine::RaiseCue(crystal.GetGameObject(), "Pickup");
  if (LevelUpManager* levels = LevelUpManager::Instance()) levels->AddXp(crystal.XpValue());
  engine::Destroy(crystal.GetGameObject());
}

void CollectablesCollider::Update() {
  // Collecting shortens the list, so walk a copy (kept, so a frame
  // allocates nothing); a crystal destroyed by other means simply drops out.
  _walk.assign(_collectablesInRange.begin(), _collectablesInRange.end());
  const glm::vec3 centre = GetTransform().Position();
  for (const auto& entry : _walk) {
    CollectableCrystal* crystal = entry.Get();
    if (!crystal) continue;
    const float distance = glm::distance(centre, crystal->GetTransform().Position());
    // A crystal at this distance or beyond is pulled, so a collect distance above 0 keeps Pull()
    // from dividing by zero.
    if (distance < _collectDistance) {
      Collect(*crystal);
    } else {
      Pull(*crystal, distance);
    }
  }
  _walk.clear();
  std::erase_if(_collectablesInRange, [](const auto& entry) { return !entry; });
}

// The step grows as the crystal comes closer and the longer it is pulled.
void CollectablesCollider::Pull(CollectableCrystal& crystal, float distance) {
  const float dt = engine::Time::DeltaTime();
  // With a 0.02 s frame, speed 21 and no extra pull, a crystal 2 m away moves 0.42 / 2 = 0.21 m,
  // and one 1 m away moves 0.42 m.
  const float step = dt * (_speed + crystal.ForceOverTime) / distance;
  engine::Transform& transform = crystal.GetTransform();
  const glm::vec3 target = GetTransform().Position();
  const glm::vec3 position = transform.Position();
  // A step as long as the distance lands on the centre instead of overshooting it. Otherwise step
  // / distance is the share of the way to go.
  transform.SetPosition(step >= distance ? target : position + (target - position) * (step / distance));
  crystal.ForceOverTime += dt * kPullGainPerSecond;
}

void CollectablesCollider::OnTriggerEnter(engine::Collider& other) {
  auto* crystal = other.GetGameObject().GetComponent<CollectableCrystal>();
  if (!crystal) return;
  _collectablesInRange.emplace_back(crystal);
  crystal->SetIsBeingPulled(true);
}

void CollectablesCollider::OnTriggerExit(engine::Collider& other) {
  auto* crystal = other.GetGameObject().GetComponent<CollectableCrystal>();
  if (!crystal) return;
  const auto found = std::find_if(_collectablesInRange.begin(), _collectablesInRange.end(),
                                  [&](const auto& entry) { return entry.Get() == crystal; });
  // A crystal that is not listed, such as one already collected, keeps its state.
  if (found == _collectablesInRange.end()) return;
  _collectablesInRange.erase(found);
  // It rests, spinning and bobbing, where it slipped away.
  crystal->UpdateDefaultPos(crystal->GetTransform().Position());
  // From here the crystal's Update() writes its position again, around the place just stored; with
  // the old place it would jump back.
  crystal->SetIsBeingPulled(false);
}

void CollectablesCollider::Reflect(engine::Reflector& r) {
  r.Field("_speed", _speed);
  r.Field("_collectDistance", _collectDistance);
}

}  // namespace game
