/*
 * Runs one emitter's particles in fixed steps. Simulate ages and moves the live ones, tests them
 * against colliders, emits new ones and last tells the emitter's components about the hits it
 * gathered. Positions and velocities stay in the simulation space, so gravity and collision tests
 * convert through the emitter's transform when that space is local. Removal moves the last
 * particle into the gap, so the order of the list means nothing. A step leaves sizes and colours
 * stale, and GetParticles recomputes them when they are asked for.
 */
#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/media/Particles.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

// A direction within `halfAngleDegrees` of +z, spread evenly over the cap.
glm::vec3 RandomInCone(float halfAngleDegrees) {
  const float cosMax = std::cos(glm::radians(std::clamp(halfAngleDegrees, 0.0f, 180.0f)));
  // Bands of equal height on a sphere have equal area, so the draw is even in the cosine, not in
  // the angle. With a half-angle of 60 degrees, a draw of 0.5 gives a cosine of 0.75, about 41
  // degrees rather than 30.
  const float cosTheta = 1.0f - Random::Value() * (1.0f - cosMax);
  // Rounding could push the difference just below zero, and its root would be NaN.
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = Random::Value() * glm::two_pi<float>();
  return {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
}

}  // namespace

void ParticleBurst::Reflect(Reflector& r) {
  r.Field("time", time);
  r.Field("count", count);
}

void ParticleSystem::Play() {
  if (emitting_) return;
  emitting_ = true;
  cycleTime_ = 0;
  rateCarry_ = 0;
  burstFired_.assign(bursts.size(), false);
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int32_t count) {
  // The cap is checked before each birth and the surplus is dropped, not queued: with 198 alive
  // and a cap of 200, Emit(5) adds two. A negative cap counts as 0, since the bare cast would make
  // it huge.
  for (int32_t i = 0; i < count && particles_.size() < static_cast<size_t>(std::max(maxParticles, 0)); ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  Particle particle;
  const glm::vec3 offset = shapeRadius > 0 ? Random::InsideUnitSphere() * shapeRadius : glm::vec3(0);
  const glm::vec3 direction = RandomInCone(coneAngle);
  if (simulationSpace == SimulationSpace::World) {
    // The emitter's pose is baked in at birth, so its later moves leave this particle alone.
    const glm::quat rotation = GetTransform().Rotation();
    particle.position = GetTransform().Position() + rotation * offset;
    particle.velocity = rotation * direction * startSpeed;
  } else {
    particle.position = offset;
    particle.velocity = direction * startSpeed;
  }
  particle.lifetime = startLifetime;
  particle.startSize = startSize;
  particle.startColor = startColor;
  // Emit can be called between steps, when looksStale_ may be false, so a newborn needs its looks
  // at once.
  particle.size = startSize * sizeOverLifetime.Evaluate(0);
  particle.color = startColor * colorOverLifetime.Evaluate(0);
  particles_.push_back(particle);
}

glm::mat4 ParticleSystem::SimulationToWorld() const {
  if (simulationSpace == SimulationSpace::World) return glm::mat4(1);
  // The emitter's scale is left out. Bounce relies on that: a pure rotation can be undone by its
  // transpose.
  return glm::translate(glm::mat4(1), GetTransform().Position()) * glm::mat4_cast(GetTransform().Rotation());
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
  return glm::vec3(SimulationToWorld() * glm::vec4(particle.position, 1));
}

// The order matters. Emission follows movement and collision, so a newborn is first moved and
// tested in the next step. Hits are reported last, when no loop holds a reference into particles_,
// so a handler may call Emit or Clear on this system.
void ParticleSystem::Simulate(float step) {
  AgeAndMove(step);
  Collide();
  RunEmission(step);
  looksStale_ = true;
  ReportHits();
}

void ParticleSystem::AgeAndMove(float step) {
  glm::vec3 gravity(0, -kGravity * gravityModifier, 0);
  // Gravity points down in the world, so a tilted emitter has to turn it into its own frame.
  if (simulationSpace == SimulationSpace::Local) gravity = glm::inverse(GetTransform().Rotation()) * gravity;
  for (size_t i = 0; i < particles_.size();) {
    Particle& particle = particles_[i];
    particle.age += step;
    if (particle.age >= particle.lifetime) {
      // The index stays put, so the particle moved into this slot gets its own turn. If the dead
      // one is itself the last, it is simply popped.
      particle = particles_.back();
      particles_.pop_back();
      continue;
    }
    // Velocity changes before position, so gravity already counts in the same step: from rest,
    // with a modifier of 1 and a step of 0.02 s, speed becomes 0.196 and the drop is 0.0039.
    particle.velocity += gravity * step;
    particle.position += particle.velocity * step;
    ++i;
  }
}

void ParticleSystem::Collide() {
  if (!collision || particles_.empty()) return;
  const Physics* physics = World::Current().FindSubsystem<Physics>();
  if (!physics) return;  // no collider has ever existed
  const TriggerQuery triggers = collideWithTriggers ? TriggerQuery::Include : TriggerQuery::Ignore;
  const glm::mat4 toWorld = SimulationToWorld();
  for (size_t i = 0; i < particles_.size();) {
    Particle& particle = particles_[i];
    const glm::vec3 world(toWorld * glm::vec4(particle.position, 1));
    // hasHit is tested first, so a particle that has bounced skips the query for the rest of its
    // life: it reports one hit and passes through whatever it meets later.
    if (particle.hasHit || physics->OverlapSphere(world, collisionRadius, collisionMask_, overlaps_, triggers) == 0) {
      ++i;
      continue;
    }
    // The nearest in plan, when a particle lands among several.
    auto planDistance = [&](const Collider* c) {
      const glm::vec3 d = c->GetTransform().TransformPoint(c->Center()) - world;
      return d.x * d.x + d.z * d.z;
    };
    const Collider& hit = **std::min_element(overlaps_.begin(), overlaps_.end(),
                                              [&](auto* a, auto* b) { return planDistance(a) < planDistance(b); });
    // Only noted here. An object struck by three particles is listed three times and reported
    // three times.
    hits_.emplace_back(&hit.GetGameObject());
    particle.hasHit = true;
    if (bounce) {
      Bounce(particle, world, hit);
      ++i;
    } else {
      particle = particles_.back();
      particles_.pop_back();
    }
  }
}

// Off the collider's centre in plan, as if it were round: good enough for
// sparks off a rock.
void ParticleSystem::Bounce(Particle& particle, const glm::vec3& worldPosition, const Collider& collider) const {
  const glm::mat3 toWorld(SimulationToWorld());
  glm::vec3 velocity = toWorld * particle.velocity;
  glm::vec3 away = worldPosition - collider.GetTransform().TransformPoint(collider.Center());
  away.y = 0;
  // A particle right on the centre has no way out to follow, so it is sent back against its
  // horizontal velocity. One falling straight down has none, and is only damped.
  if (glm::dot(away, away) < 1e-12f) away = glm::vec3(-velocity.x, 0, -velocity.z);
  if (glm::dot(away, away) > 1e-12f) {
    const glm::vec3 normal = glm::normalize(away);
    const float into = glm::dot(velocity, normal);
    // Reflects only a particle heading inward; one already leaving keeps its course. Velocity (3,
    // -1, 0) against normal (-1, 0, 0) gives into = -3 and becomes (-3, -1, 0), then (-1.5, -0.5,
    // 0) with a damping of 0.5.
    if (into < 0) velocity -= 2 * into * normal;
  }
  particle.velocity = glm::transpose(toWorld) * (velocity * bounceDamping);
}

void ParticleSystem::ReportHits() {
  if (hits_.empty()) return;
  // Kept lists, so a steady frame allocates nothing; a handler may add or
  // remove components, so they are walked as refs.
  reporting_.swap(hits_);
  listeners_.clear();
  for (const auto& component : GetGameObject().Components()) listeners_.emplace_back(component.get());
  for (const Ref<GameObject>& hit : reporting_) {
    for (const Ref<Component>& listener : listeners_) {
      // Both refs are read anew for each call, because an earlier handler may have destroyed the
      // object or the listener, or disabled the listener.
      GameObject* other = hit.Get();
      Component* component = listener.Get();
      if (other && component && component->IsActiveAndEnabled()) component->OnParticleCollision(*other);
    }
  }
  reporting_.clear();
}

void ParticleSystem::RunEmission(float step) {
  if (!emitting_) return;
  cycleTime_ += step;
  // Fractions carry over between steps: at 10 a second and 0.02 s, each step adds 0.2 and every
  // fifth one emits.
  rateCarry_ += static_cast<double>(std::max(rateOverTime, 0.0f)) * step;
  // A hair of slack, so ten a second over fifty steps of 0.02 s makes ten.
  const double owed = std::floor(rateCarry_ + 1e-6);
  // The slack can round up a carry just short of a whole number, which would leave it slightly
  // negative. What is owed counts as paid even if the cap refuses it.
  rateCarry_ = std::max(0.0, rateCarry_ - owed);
  Emit(static_cast<int32_t>(owed));

  // The list may have changed since Play: flags already set are kept, and added bursts start
  // unfired.
  burstFired_.resize(bursts.size(), false);
  for (size_t i = 0; i < bursts.size(); ++i) {
    if (!burstFired_[i] && cycleTime_ >= bursts[i].time - 1e-6) {
      burstFired_[i] = true;
      Emit(bursts[i].count);
    }
  }
  // Checked after the bursts, so one timed at the very end of the cycle still fires.
  if (cycleTime_ >= duration - 1e-6) {
    if (looping && duration > 0) {
      // The overshoot is kept so that cycles do not drift: with a duration of 1 and steps of 0.3,
      // the fourth step reaches 1.2 and the next cycle starts at 0.2. A duration of 0 emits for
      // one step and stops, looping or not.
      cycleTime_ -= duration;
      burstFired_.assign(bursts.size(), false);
    } else {
      emitting_ = false;
    }
  }
}

// The span looks straight into particles_, so it holds only until particles are next added or
// removed.
std::span<const Particle> ParticleSystem::GetParticles() const {
  if (looksStale_) UpdateLooks();
  return particles_;
}

void ParticleSystem::UpdateLooks() const {
  looksStale_ = false;
  for (Particle& particle : particles_) {
    // Computed from the start values, not the current ones, so repeated updates do not compound.
    const float t = particle.NormalizedAge();
    particle.size = particle.startSize * sizeOverLifetime.Evaluate(t);
    particle.color = particle.startColor * colorOverLifetime.Evaluate(t);
  }
}

void ParticleSystem::Awake() {
  if (collisionLayers.empty()) return;
  // The default mask has every bit set, so it is emptied before the named layers add theirs:
  // layers 2 and 5 give 36.
  collisionMask_ = 0;
  for (size_t i = 0; i < collisionLayers.size(); ++i) {
    const int32_t layer = Layers::NameToLayer(collisionLayers[i]);
    if (layer < 0) {
      throw std::invalid_argument("ParticleSystem on '" + GetGameObject().Name() + "': collisionLayers[" +
                                  std::to_string(i) + "]: '" + collisionLayers[i] +
                                  "' is not a layer; name one listed in physics.json");
    }
    collisionMask_ |= 1u << layer;
  }
}

// Disabling keeps the particles and the emitting state, so a system disabled in mid-cycle resumes
// there: Play returns early.
void ParticleSystem::OnEnable() {
  World::Current().GetSubsystem<Particles>().Add(*this);
  if (playOnAwake) Play();
}

void ParticleSystem::MakeRoom() {
  // With the full cap reserved, births do not reallocate unless maxParticles is raised later.
  particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
  burstFired_.reserve(bursts.size());
}

void ParticleSystem::OnDisable() {
  if (auto* particles = World::Current().FindSubsystem<Particles>()) particles->Remove(*this);
}

void ParticleSystem::Reflect(Reflector& r) {
  r.Field("duration", duration);
  r.Field("looping", looping);
  r.Field("playOnAwake", playOnAwake);
  r.Field("startLifetime", startLifetime);
  r.Field("startSpeed", startSpeed);
  r.Field("startSize", startSize);
  r.Field("startColor", startColor);
  r.Field("gravityModifier", gravityModifier);
  r.Field("maxParticles", maxParticles);
  r.Field("simulationSpace", simulationSpace);
  r.Field("rateOverTime", rateOverTime);
  r.Field("bursts", bursts);
  r.Field("coneAngle", coneAngle);
  r.Field("shapeRadius", shapeRadius);
  r.Field("sizeOverLifetime", sizeOverLifetime);
  r.Field("colorOverLifetime", colorOverLifetime);
  r.Field("collision", collision);
  r.Field("collisionLayers", collisionLayers);
  r.Field("collideWithTriggers", collideWithTriggers);
  r.Field("collisionRadius", collisionRadius);
  r.Field("bounce", bounce);
  r.Field("bounceDamping", bounceDamping);
}

}  // namespace engine
