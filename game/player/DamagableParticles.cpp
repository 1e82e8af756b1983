/*
 * Turns a particle collision into one hit from the enemy side, without a direction, on the
 * object's Player or else on its IDamageable; an object with neither is left alone.
 */
#include "game/player/DamagableParticles.h"

#include "game/player/BattleLink.h"
#include "game/player/Player.h"

namespace game {

void DamagableParticles::OnParticleCollision(engine::GameObject& other) {
  if (auto* player = other.GetComponent<Player>()) {
    player->TakeDamage(_damageOnCollision, CharacterType::Enemy, std::nullopt, false);
    // The soldier feels the hit even when he ignores its damage.
    if (BattleLink* battle = BattleLink::Current()) battle->StartCameraShake();
    // Stops here so that the lookup below cannot hit the same object again.
    return;
  }
  if (auto* target = other.GetComponent<IDamageable>()) {
    target->TakeDamage(_damageOnCollision, CharacterType::Enemy, std::nullopt, false);
  }
}

void DamagableParticles::Reflect(engine::Reflector& r) { r.Field("_damageOnCollision", _damageOnCollision); }

}  // namespace game
