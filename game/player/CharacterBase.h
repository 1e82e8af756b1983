#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "game/player/CharacterType.h"
#include "game/player/IDamageable.h"
#include "game/player/Roster.h"

namespace engine {
class Animator;
}

namespace game {

class Gun;

// What the soldier and the creatures share: health, a single death, the slow
// count of the acid pools and the link to the character's gun. Derived
// classes call CharacterBase::Start() first from their own Start().
class CharacterBase : public engine::Component, public IDamageable {
 public:
  bool TakeDamage(int32_t amount, CharacterType from, std::optional<glm::vec3> direction,
                  bool isFireDamage) override;
  // Every hit a character takes: where it stands, how much, and its side.
  static engine::Event<glm::vec3, int32_t, CharacterType>& OnHit();
  // The living creatures, in the order they came, for the soldier's aim.
  static Roster<CharacterBase>& Creatures();
  // True while a slow source starts acting, false when it stops; overlapping
  // sources keep the character slowed until the last one ends.
  virtual void ApplySlowEffect(bool apply);
  // A blast's push; only a creature gives way to it.
  virtual void AddForce(const glm::vec3& direction, float force);

  bool HasDied() const { return _hasDied; }
  int32_t CurrHealth() const { return _currHealth; }
  int32_t DefaultHealth() const { return _defaultHealth; }
  // Back to full health without a hit or a heal of the game's own: a
  // measuring run holds the soldier up with it.
  void RestoreHealth() { _currHealth = _defaultHealth; }
  bool EffectSlow() const { return _effectSlow; }
  Gun* GetGun() const { return _gun.Get(); }

  void Start() override;
  void Reflect(engine::Reflector& r) override;

 protected:
  static constexpr const char* DIE = "Die";
  static constexpr const char* ATTACK = "Attack";
  static constexpr const char* SHOOT = "Shoot";
  static constexpr const char* SLOWED = "Slowed";

  // The killing hit; runs before _hasDied is set, so it guards itself.
  virtual void Die(int32_t lastDamageTaken, std::optional<glm::vec3> direction, bool isFireDamage) = 0;
  // A hit that leaves the character alive.
  virtual void Damage(int32_t amount, std::optional<glm::vec3> direction);

  bool _effectSlow = false;
  int32_t _effectSlowCount = 0;
  int32_t _defaultHealth = 1;
  CharacterType _characterType = CharacterType::Player;
  engine::Ref<Gun> _gun;
  engine::Ref<engine::Animator> _characterAnim;
  int32_t _currHealth = 0;  // may fall below 0: health is never clamped
  bool _hasDied = false;
};

}  // namespace game
