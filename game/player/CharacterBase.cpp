/*
 * Keeps the health, death and slow state that characters share. TakeDamage() lowers the health,
 * tells the OnHit() listeners and then hands over to Die() or Damage(), which derived classes fill
 * in. Start() must run before the first hit, since health is 0 until then.
 */
#include "game/player/CharacterBase.h"

#include "engine/media/Animator.h"
#include "game/player/Gun.h"

namespace game {

bool CharacterBase::TakeDamage(int32_t amount, CharacterType from, std::optional<glm::vec3> direction,
                               bool isFireDamage) {
  if (from == _characterType || _hasDied) return false;
  _currHealth -= amount;
  // Listeners run before Die(), so on a killing hit they see the lowered health while HasDied() is
  // still false.
  OnHit().Invoke(GetTransform().Position(), amount, _characterType);
  if (_currHealth <= 0) {
    Die(amount, direction, isFireDamage);
    _hasDied = true;
  } else {
    Damage(amount, direction);
  }
  return true;
}

engine::Event<glm::vec3, int32_t, CharacterType>& CharacterBase::OnHit() {
  struct HitEvent : engine::Event<glm::vec3, int32_t, CharacterType> {};
  return engine::Shared<HitEvent>();
}

Roster<CharacterBase>& CharacterBase::Creatures() { return engine::Collection<Roster<CharacterBase>>(); }

void CharacterBase::ApplySlowEffect(bool apply) {
  // Two overlapping sources count to 2, and leaving one gives 1, still slowed. Each true needs
  // exactly one matching false.
  _effectSlowCount += apply ? 1 : -1;
  _effectSlow = _effectSlowCount > 0;
}

void CharacterBase::Damage(int32_t, std::optional<glm::vec3>) {}

void CharacterBase::AddForce(const glm::vec3&, float) {}

void CharacterBase::Start() {
  _currHealth = _defaultHealth;
  // Bullets carry the gun's side, so they must carry the character's.
  if (Gun* gun = _gun.Get()) gun->SetGunFrom(_characterType);
}

void CharacterBase::Reflect(engine::Reflector& r) {
  r.Field("_defaultHealth", _defaultHealth);
  r.Field("_characterType", _characterType);
  r.Field("_gun", _gun);
  r.Field("_characterAnim", _characterAnim);
}

}  // namespace game
