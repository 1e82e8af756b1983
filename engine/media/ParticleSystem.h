#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/AnimationCurve.h"
#include "engine/media/Gradient.h"
#include "engine/media/Particle.h"

namespace engine {

class Collider;
class GameObject;

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int32_t count = 10;
  void Reflect(Reflector& r);
};

// World: particles stay where they were born when the emitter moves.
// Local: they ride along with it.
enum class SimulationSpace : int32_t { Local, World };

template <>
struct EnumNames<SimulationSpace> {
  static constexpr std::string_view names[] = {"Local", "World"};
};

// Sparks, blood, smoke: particles born at the object, flying out in a cone
// along its forward (+z), ageing, shrinking and fading. They move in the
// fixed step (through the Particles subsystem). With collision on, a particle
// that touches a collider on one of `collisionLayers` tells the emitter's
// components once, after the step, passing the collider's object
// (OnParticleCollision); then it dies, or bounces off once if asked.
class ParticleSystem final : public Component {
  ENGINE_COMPONENT(ParticleSystem)

 public:
  // Main.
  float duration = 5.0f;
  bool looping = true;
  bool playOnAwake = true;
  float startLifetime = 1.0f;
  float startSpeed = 5.0f;
  float startSize = 0.2f;
  glm::vec4 startColor{1};
  float gravityModifier = 0.0f;
  int32_t maxParticles = 200;
  SimulationSpace simulationSpace = SimulationSpace::World;
  // Emission.
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
  // Shape.
  float coneAngle = 25.0f;    // half-angle around forward, degrees
  float shapeRadius = 0.0f;   // born anywhere within this sphere
  // Over lifetime (0 at birth, 1 at death).
  AnimationCurve sizeOverLifetime = AnimationCurve::Constant(1);
  Gradient colorOverLifetime;
  // Collision, tested in plan like all physics. The layers are read when
  // the system wakes; none listed means every layer.
  bool collision = false;
  std::vector<std::string> collisionLayers;
  bool collideWithTriggers = false;
  float collisionRadius = 0.1f;
  bool bounce = false;         // live on after the hit instead of dying
  float bounceDamping = 0.5f;  // speed kept by a bounce

  // Starts a cycle; does nothing while already emitting.
  void Play();
  // Stops emitting; live particles finish their lives.
  void Stop();
  // Removes every live particle.
  void Clear();
  // Adds `count` particles now, playing or not (up to maxParticles).
  void Emit(int32_t count);

  // Emitting: between Play and Stop, or the end of a cycle that does not loop.
  bool IsPlaying() const { return emitting_; }
  // Emitting or with live particles.
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  // Seconds into the current cycle.
  float CycleTime() const { return static_cast<float>(cycleTime_); }
  size_t ParticleCount() const { return particles_.size(); }
  // Their sizes and colours are brought up to their ages here, for the one
  // who draws them: a headless battle never pays for them.
  std::span<const Particle> GetParticles() const;
  // From the simulation space to the world: identity in world space, the
  // emitter's position and rotation in local space.
  glm::mat4 SimulationToWorld() const;
  glm::vec3 WorldPosition(const Particle& particle) const;

  // One fixed step: age, move, collide, then emit.
  void Simulate(float step);

  // Throws std::invalid_argument for a collision layer that is not a layer.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void MakeRoom() override;
  void Reflect(Reflector& r) override;

 private:
  void EmitOne();
  void AgeAndMove(float step);
  void Collide();
  void Bounce(Particle& particle, const glm::vec3& worldPosition, const Collider& collider) const;
  void ReportHits();
  void RunEmission(float step);
  void UpdateLooks() const;

  mutable std::vector<Particle> particles_;  // looks kept lazily, see GetParticles
  mutable bool looksStale_ = false;
  uint32_t collisionMask_ = ~0u;
  std::vector<Collider*> overlaps_;     // scratch for one query
  std::vector<Ref<GameObject>> hits_;  // this step's, reported after it
  std::vector<Ref<GameObject>> reporting_;  // the hits being reported
  std::vector<Ref<Component>> listeners_;   // who hears them
  std::vector<bool> burstFired_;
  double cycleTime_ = 0;
  double rateCarry_ = 0;  // a part of a particle owed by the rate
  bool emitting_ = false;
};

}  // namespace engine
