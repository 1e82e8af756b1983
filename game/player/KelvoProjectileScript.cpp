#include "game/player/KelvoProjectileScript.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/audio/CueBus.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/Direction.h"
#include "game/player/IDamageable.h"

namespace game {
namespace {

constexpr float kMuzzleLifetime = 1.5f;
constexpr float kTrailFadeTime = 0.5f;
constexpr float kFlightEffectLinger = 3.0f;
constexpr float kImpactLifetime = 3.5f;

// The rotation that turns the up axis toward `normal`; none for a zero normal.
glm::quat UpToward(const glm::vec3& normal) {
  const glm::vec3 to = NormalizedOrZero(normal);
  if (to == glm::vec3(0)) return glm::quat(1, 0, 0, 0);
  return glm::quat(glm::vec3(0, 1, 0), to);
}

}  // namespace

int32_t KelvoProjectileScript::HitDamage() const {
  // The default rounding mode sends exact halves to the even neighbour.
  return static_cast<int32_t>(std::nearbyint(static_cast<double>(_damage) * _damageUpgradePercentage));
}

void KelvoProjectileScript::DestroyProjectile() { engine::Destroy(GetGameObject()); }

void KelvoProjectileScript::Start() {
  engine::Transform& self = GetTransform();
  if (const engine::GameObject* flight = projectileParticle.Get()) {
    _projectileEffect.Reset(&engine::Instantiate(*flight, self.Position(), self.Rotation(), &self));
  }
  if (const engine::GameObject* muzzle = muzzleParticle.Get()) {
    engine::Destroy(engine::Instantiate(*muzzle, self.Position(), self.Rotation()), kMuzzleLifetime);
  }
  _initialPosition = self.Position();
  _hitLayerMask = engine::Layers::GetMask({HIT_LAYERS[0], HIT_LAYERS[1], HIT_LAYERS[2]});
}

void KelvoProjectileScript::FixedUpdate() {
  engine::Transform& self = GetTransform();
  auto* body = GetComponent<engine::Rigidbody>();
  if (body && body->Velocity() != glm::vec3(0)) {
    self.SetRotation(engine::Transform::LookRotation(body->Velocity()));
  }
  // Only travel along the world's z counts: a bullet flying along x is ended
  // by what it hits.
  if (std::abs(self.Position().z - _initialPosition.z) > _distance) {
    DestroyProjectile();
    return;
  }
  // Sensors (a creature's alert volume) are not bodies to hit.
  if (engine::World::Current().GetSubsystem<engine::Physics>().OverlapSphere(
          self.Position(), HitRadius(), _hitLayerMask, _hits, engine::TriggerQuery::Ignore) == 0) {
    return;
  }
  engine::GameObject& hitObject = _hits.front()->GetGameObject();
  // A target that refuses the damage still stops the bullet.
  if (auto* target = hitObject.GetComponent<IDamageable>()) {
    target->TakeDamage(HitDamage(), _gunFrom, TravelDirection(), false);
  }
  OnHit((self.Position() + hitObject.GetTransform().Position()) * 0.5f, glm::vec3(0));
}

float KelvoProjectileScript::HitRadius() const {
  if (const auto* sphere = GetComponent<engine::SphereCollider>()) return sphere->Radius();
  return colliderRadius;
}

glm::vec3 KelvoProjectileScript::TravelDirection() const {
  const auto* body = GetComponent<engine::Rigidbody>();
  if (!body) return glm::vec3(0);
  glm::vec3 velocity = body->Velocity();
  if (body->UseGravity()) velocity.y -= engine::Rigidbody::kGravity * engine::Time::FixedDeltaTime();
  return NormalizedOrZero(velocity);
}

void KelvoProjectileScript::OnHit(const glm::vec3& pointOfCollision, const glm::vec3& hitNormal) {
  engine::RaiseCue(GetGameObject(), "Impact");
  engine::Transform& self = GetTransform();
  self.SetPosition(pointOfCollision);
  engine::GameObject* impact = nullptr;
  if (const engine::GameObject* prototype = impactParticle.Get()) {
    impact = &engine::Instantiate(*prototype, self.Position(), UpToward(hitNormal));
  }
  if (engine::GameObject* flight = _projectileEffect.Get()) engine::Destroy(flight, kFlightEffectLinger);
  if (impact) engine::Destroy(impact, kImpactLifetime);
  if (StopLeavingTrails()) {
    engine::Destroy(GetGameObject(), kTrailFadeTime);
  } else {
    DestroyProjectile();
  }
}

// Trails fade out where the bullet ends instead of vanishing with it: the
// bullet stops, everything else of it goes out of sight, and it goes with
// its trails once they have faded (whole, so that it can be shot again).
bool KelvoProjectileScript::StopLeavingTrails() {
  auto isTrail = [](const engine::GameObject& part) {
    return part.Name().find("Trail") != std::string::npos && part.GetComponent<engine::ParticleSystem>();
  };
  const auto& children = GetTransform().Children();
  if (std::none_of(children.begin(), children.end(), [&](auto* c) { return isTrail(c->GetGameObject()); })) return false;
  for (engine::Transform* child : children) {
    if (!isTrail(child->GetGameObject())) child->GetGameObject().SetActive(false);
  }
  for (const auto& component : GetGameObject().Components()) {
    if (component.get() != &GetTransform()) component->SetEnabled(false);
  }
  return true;
}

void KelvoProjectileScript::Reflect(engine::Reflector& r) {
  r.Field("_damage", _damage);
  r.Field("impactParticle", impactParticle);
  r.Field("projectileParticle", projectileParticle);
  r.Field("muzzleParticle", muzzleParticle);
  r.Field("colliderRadius", colliderRadius);
}

}  // namespace game
