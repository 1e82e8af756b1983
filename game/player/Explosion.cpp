/*
 * Plays a blast whose parts stay hidden from Awake() until Detonate(). Setup() sizes the parts,
 * stores the damage and detonates. Detonate() shows the parts, frees the crater and opens a short
 * window in which OnTriggerEnter() hurts and pushes characters; DisableCollider() closes it. The
 * damage is 0 unless Setup() has run.
 */
#include "game/player/Explosion.h"

#include <stdexcept>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/CrowdRoom.h"
#include "game/player/BattleLink.h"
#include "game/player/CharacterBase.h"
#include "game/player/Direction.h"

namespace game {
namespace {

void ScaleBy(engine::GameObject* part, float factor) {
  if (part) part->GetTransform().SetLocalScale(part->GetTransform().LocalScale() * factor);
}

}  // namespace

void Explosion::Awake() { ShowParts(false); }

void Explosion::ShowParts(bool show) {
  for (const auto& part : {_crater, _explosionEffect, _damageCollider}) {
    if (part) part->SetActive(show);
  }
}

int32_t& Explosion::CraterIndex() {
  struct Craters { int32_t count = 0; };
  return engine::Lasting<Craters>().count;
}

void Explosion::Setup(float radiusMultiplier, float damage) {
  // Counted before the lift below uses it, so the third blast raises its crater by 3 * 0.0001 =
  // 0.0003.
  ++CraterIndex();
  _damage = damage;
  ScaleBy(_crater.Get(), radiusMultiplier);
  // The effect grows a little more than the crater and the volume: a multiplier of 2 scales it by
  // 2.4.
  ScaleBy(_explosionEffect.Get(), radiusMultiplier + EFFECT_EXTRA_SCALE);
  ScaleBy(_damageCollider.Get(), radiusMultiplier);
  if (engine::GameObject* crater = _crater.Get()) {
    crater->GetTransform().Translate({0, static_cast<float>(CraterIndex()) * CRATER_LIFT, 0});
  }
  // Comes after the sizing and the lift, so the parts are already in their final shape when they
  // appear and the crater is detached.
  Detonate();
  engine::Destroy(GetGameObject(), LIFETIME_AFTER_SETUP);
}

void Explosion::Detonate() {
  ShowParts(true);
  // The crater outlives the blast.
  if (engine::GameObject* crater = _crater.Get()) crater->GetTransform().SetParent(nullptr);
  Invoke("DisableCollider", DAMAGE_WINDOW, [this] { DisableCollider(); });
  engine::Destroy(GetGameObject(), LIFETIME_AFTER_DETONATE);
  if (_shakeCamera) {
    if (BattleLink* battle = BattleLink::Current()) battle->StartCameraShake();
  }
}

void Explosion::DisableCollider() {
  engine::GameObject* volume = _damageCollider.Get();
  if (!volume) return;
  volume->SetActive(false);
  if (auto* collider = volume->GetComponent<engine::Collider>()) collider->SetEnabled(false);
}

void Explosion::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& object = other.GetGameObject();
  auto* character = object.GetComponent<CharacterBase>();
  if (!character) return;
  // A character can enter more than once, for instance by leaving and coming back within the
  // window, so those already struck are skipped.
  for (const auto& struck : _struck) {
    if (struck == character) return;
  }
  _struck.emplace_back(character);
  glm::vec3 direction = NormalizedOrZero(object.GetTransform().Position() - GetTransform().Position());
  // Flattened after normalizing, so a target above or below gets a shorter direction: an offset of
  // (3, 4, 0) becomes (0.6, 0.8, 0) and then (0.6, 0, 0).
  direction.y = 0;
  // The soldier is on the blast's side and refuses it.
  character->TakeDamage(static_cast<int32_t>(_damage), CharacterType::Player, direction, false);
  // Given whether or not the damage was accepted; the base AddForce() does nothing, so only a
  // class that overrides it reacts.
  character->AddForce(direction, PUSH_FORCE);
}

// The battle's crater count is made with the pool of copies, not at the first strike.
void Explosion::MakeRoom() {
  // Room for a crowd is reserved ahead, so recording struck characters need not allocate during
  // the blast until that room is full.
  _struck.reserve(CROWD_ROOM);
  CraterIndex();
}

void Explosion::OnLoaded() {
  // Without a damage volume there are no contacts to pass on, so no body is demanded.
  if (_damageCollider && !GetComponent<engine::Rigidbody>()) {
    throw std::invalid_argument(
        "_damageCollider: expected a Rigidbody (kinematic) on the explosion's own object, so that the volume's "
        "contacts reach the explosion");
  }
}

void Explosion::Reflect(engine::Reflector& r) {
  r.Field("_explosionEffect", _explosionEffect);
  r.Field("_crater", _crater);
  r.Field("_damageCollider", _damageCollider);
  r.Field("_shakeCamera", _shakeCamera);
}

}  // namespace game
