/*
 * Tests the life of a particle system: emission by rate and burst, ageing, stopping, simulation
 * space, gravity and the emission cone. MakeSystem configures a system before it wakes. Most tests
 * then advance it with Steps, which calls Simulate directly and so gives exact step counts without
 * the world's clock. The last test goes through world frames instead, to check that the Particles
 * subsystem steps enabled systems and drops disabled or destroyed ones.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/Particles.h"

using namespace engine;

namespace {

// A fixed step is 0.02 s, so 50 steps make one second; the counts below are worked out from that.
constexpr float kStep = Time::kFixedStep;

class ParticleSystemTest : public ::testing::Test {
 protected:
  World world;

  // Configured before it wakes, as data would be.
  ParticleSystem& MakeSystem(const std::function<void(ParticleSystem&)>& configure) {
    GameObject& object = world.CreateObject("Sparks");
    object.SetActive(false);
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    // Set before configure runs, so a test can override it; otherwise particles stay where they
    // are emitted.
    system.startSpeed = 0;
    configure(system);
    object.SetActive(true);
    return system;
  }
  static void Steps(ParticleSystem& system, int count) {
    for (int i = 0; i < count; ++i) system.Simulate(kStep);
  }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndFiresBurstsOncePerCycle) {
  ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
    s.rateOverTime = 10;
    s.bursts = {{0, 5}, {0.5f, 3}};
    s.duration = 1;
    // The long lifetime and high cap keep particles from dying or being refused, so the live count
    // equals the total emitted.
    s.startLifetime = 100;
    s.maxParticles = 1000;
  });
  // Steps add up from row to row: the checks fall after 1, 24, 25, 50, 51 and 100 steps. At the
  // last one, two cycles have given 20 particles by rate and 2 * 8 by bursts, 36 in all.
  struct Checkpoint {
    int steps;
    size_t count;
  } checkpoints[] = {
      {1, 5},    // 0.02 s: the burst at 0 fires on the first step
      {23, 9},   // 0.48 s: four by rate, the second burst not yet
      {1, 13},   // 0.50 s: five by rate and the burst of three
      {25, 18},  // 1.00 s: the end of the first cycle
      {1, 23},   // the next cycle fires its bursts again
      {49, 36},  // two whole cycles
  };
  for (const Checkpoint& c : checkpoints) {
    Steps(system, c.steps);
    EXPECT_EQ(system.ParticleCount(), c.count) << "after " << system.CycleTime() << " s of the cycle";
  }
}

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsAtTheEndOfItsDuration) {
  ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
    s.looping = false;
    s.duration = 0.5f;
    s.rateOverTime = 20;
    s.bursts = {{0, 2}};
    s.startLifetime = 100;
  });
  // That is 2 s, four times the duration. Emission ends after 0.5 s with 20 * 0.5 = 10 by rate
  // plus the burst of 2. The particles live for 100 s, so the system is alive though no longer
  // playing.
  Steps(system, 100);
  EXPECT_EQ(system.ParticleCount(), 12u);
  EXPECT_FALSE(system.IsPlaying());
  EXPECT_TRUE(system.IsAlive());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
  ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
    s.maxParticles = 7;
    s.rateOverTime = 0;
    s.playOnAwake = false;
  });
  system.Emit(5);
  // Seven are allowed and five are live, so just two of these five fit.
  system.Emit(5);
  EXPECT_EQ(system.ParticleCount(), 7u);
  EXPECT_FALSE(system.IsPlaying()) << "Emit does not start the system";
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
  ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
    s.playOnAwake = false;
    s.startLifetime = 0.5f;
    s.startSize = 2;
    s.sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    s.colorOverLifetime = Gradient({{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}});
  });
  system.Emit(3);
  Steps(system, 5);
  system.Emit(1);
  // The first three are now 5 + 19 = 24 steps old, 0.48 s of 0.5 s or 0.96 of their life, which
  // leaves 0.04 of their size and alpha. The fourth is 19 steps old.
  Steps(system, 19);
  ASSERT_EQ(system.ParticleCount(), 4u);
  // A reference into the live particle list, so it is read before the next step removes particles.
  const Particle& old = system.GetParticles()[0];
  EXPECT_NEAR(old.NormalizedAge(), 0.96f, 1e-4f);
  EXPECT_NEAR(old.size, 2 * 0.04f, 1e-4f) << "shrinks over its life";
  EXPECT_NEAR(old.color.a, 0.04f, 1e-4f) << "fades over its life";
  // The 25th step brings the first three to exactly 0.5 s, which already counts as dead. The
  // fourth gets there five steps later.
  Steps(system, 1);
  EXPECT_EQ(system.ParticleCount(), 1u) << "the first three lived 0.5 s";
  Steps(system, 5);
  EXPECT_EQ(system.ParticleCount(), 0u);
  EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, StopEndsEmissionButLetsLiveParticlesFinish) {
  ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
    s.rateOverTime = 50;
    s.startLifetime = 0.4f;
  });
  Steps(system, 10);
  const size_t live = system.ParticleCount();
  ASSERT_GT(live, 0u);
  system.Stop();
  EXPECT_FALSE(system.IsPlaying());
  Steps(system, 1);
  EXPECT_GT(system.ParticleCount(), 0u);
  EXPECT_LE(system.ParticleCount(), live) << "no new particles after Stop";
  // With the step above this makes 21 steps, 0.42 s, longer than the lifetime of 0.4 s, so even
  // the newest particle has died.
  Steps(system, 20);
  EXPECT_EQ(system.ParticleCount(), 0u);

  system.Play();
  Steps(system, 5);
  EXPECT_GT(system.ParticleCount(), 0u) << "Play starts it again";
  system.Clear();
  EXPECT_EQ(system.ParticleCount(), 0u);
  EXPECT_TRUE(system.IsPlaying()) << "Clear removes particles, not the emission";
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAndLocalOnesRideAlong) {
  for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
    SCOPED_TRACE(space == SimulationSpace::World ? "world" : "local");
    ParticleSystem& system = MakeSystem([&](ParticleSystem& s) {
      s.playOnAwake = false;
      s.simulationSpace = space;
      s.startSpeed = 2;
      s.coneAngle = 0;
    });
    Transform& emitter = system.GetTransform();
    emitter.SetPosition({1, 0, 0});
    emitter.SetEulerAngles({0, 90, 0});  // forward is +x
    system.Emit(1);
    // One second at speed 2 carries the particle from x = 1 to x = 3.
    Steps(system, 50);
    const glm::vec3 flown(1 + 2, 0, 0);
    const Particle& particle = system.GetParticles()[0];
    EXPECT_NEAR(glm::distance(system.WorldPosition(particle), flown), 0, 1e-3f) << "two metres along the forward";

    emitter.SetPosition({1, 0, 5});
    const glm::vec3 seen = system.WorldPosition(particle);
    // No step runs after the emitter moves, so any change comes from how WorldPosition reads the
    // particle: it stays at (3, 0, 0) in world space and becomes (3, 0, 5) in local space.
    const glm::vec3 expected = space == SimulationSpace::World ? flown : flown + glm::vec3(0, 0, 5);
    EXPECT_NEAR(glm::distance(seen, expected), 0, 1e-3f);
  }
}

TEST_F(ParticleSystemTest, GravityPullsDownInTheWorldWhateverTheEmittersTurn) {
  ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
    s.playOnAwake = false;
    s.simulationSpace = SimulationSpace::Local;
    s.gravityModifier = 1;
  });
  // The emitter is pitched, so its own down axis no longer points down in the world. Gravity
  // applied in local axes would show up as drift along z.
  system.GetTransform().SetEulerAngles({90, 0, 0});
  system.Emit(1);
  Steps(system, 50);
  const glm::vec3 fallen = system.WorldPosition(system.GetParticles()[0]);
  // The tolerance allows for stepwise integration: adding speed before moving, for example, gives
  // about 5.00 over 50 steps instead of 4.905.
  EXPECT_NEAR(fallen.y, -0.5f * 9.81f * 1.0f, 0.2f) << "about half g t squared";
  EXPECT_NEAR(fallen.x, 0, 1e-4f);
  EXPECT_NEAR(fallen.z, 0, 1e-4f);
}

TEST_F(ParticleSystemTest, ConeAngleBoundsTheDirections) {
  ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
    s.playOnAwake = false;
    s.startSpeed = 1;
    s.coneAngle = 30;
    s.maxParticles = 500;
  });
  system.Emit(500);
  float widest = 0;
  for (const Particle& p : system.GetParticles()) {
    // The start speed is 1 and forward is +z, so velocity.z is the cosine of the angle to the
    // axis. The clamp keeps rounding just past 1 from turning acos into NaN.
    widest = std::max(widest, glm::degrees(std::acos(std::clamp(p.velocity.z, -1.0f, 1.0f))));
  }
  EXPECT_LE(widest, 30.01f);
  EXPECT_GT(widest, 25.0f) << "the cone is filled out to its edge";
}

TEST_F(ParticleSystemTest, TheFixedStepMovesEnabledSystemsOnly) {
  ParticleSystem& system = MakeSystem([](ParticleSystem& s) {
    s.rateOverTime = 50;
    s.startLifetime = 100;
  });
  world.RunFrames(60);
  EXPECT_EQ(system.ParticleCount(), 50u) << "one second of frames is fifty fixed steps";

  // A disabled system leaves the subsystem's list but keeps its particles; they are neither
  // removed nor added to.
  system.SetEnabled(false);
  world.RunFrames(60);
  EXPECT_EQ(system.ParticleCount(), 50u);
  EXPECT_EQ(world.GetSubsystem<Particles>().SystemCount(), 0u);

  // The time scale is static and outlives this world, so it must be set back to 1 below or later
  // tests would run with time stopped.
  Time::SetTimeScale(0);
  system.SetEnabled(true);
  world.RunFrames(60);
  EXPECT_EQ(system.ParticleCount(), 50u) << "paused time holds particles still";
  Time::SetTimeScale(1);

  Destroy(system.GetGameObject());
  world.Frame();
  EXPECT_EQ(world.GetSubsystem<Particles>().SystemCount(), 0u);
}

}  // namespace
