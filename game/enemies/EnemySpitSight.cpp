#include "game/enemies/EnemySpitSight.h"

#include "engine/media/Animator.h"

namespace game {

// What the volume senses is set by its layer: the soldier and the buildings.
void EnemySpitSight::OnTriggerEnter(engine::Collider&) {
  ++_inSight;
  Show();
}

// A dying creature's colliders switch off, and the exits that brings end the spitting.
void EnemySpitSight::OnTriggerExit(engine::Collider&) {
  if (_inSight > 0) --_inSight;
  Show();
}

void EnemySpitSight::Show() {
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(SHOOT, IsSpitting());
}

void EnemySpitSight::Reflect(engine::Reflector& r) { r.Field("_animator", _animator); }

}  // namespace game
