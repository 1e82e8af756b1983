/*
 * Fires particles at sphere colliders and checks which hits are reported, how often, and what
 * happens to the particle afterwards. Place puts a target on a named layer, and MakeJet builds an
 * emitter with a HitLog beside it that records the name of each object struck. The tests emit by
 * hand, run world frames and then read the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// Sits beside the emitter and writes down what its particles hit.
struct HitLog : Component {
  ENGINE_COMPONENT(HitLog)
  std::vector<std::string> hits;
  void OnParticleCollision(GameObject& other) override { hits.push_back(other.Name()); }
};

class ParticleCollisionTest : public ::testing::Test {
 protected:
  // The layers must be known before Place looks them up by name or a jet wakes with a list of
  // collision layers.
  ParticleCollisionTest() { Layers::Configure({"Default", "Enemy", "Obstacle"}, {}); }
  ~ParticleCollisionTest() override { Layers::Reset(); }

  World world;

  SphereCollider& Place(const char* name, const char* layer, const glm::vec3& position, float radius = 0.5f) {
    GameObject& object = world.CreateObject(name);
    object.SetLayer(Layers::NameToLayer(layer));
    object.GetTransform().SetPosition(position);
    auto& collider = object.AddComponent<SphereCollider>();
    collider.SetRadius(radius);
    return collider;
  }

  // A jet along +z from the origin, with collision on.
  ParticleSystem& MakeJet(const std::function<void(ParticleSystem&)>& configure) {
    GameObject& object = world.CreateObject("Gun");
    // Kept inactive while components are added and configured, so the system wakes with its final
    // settings. SetActive(true) wakes it, and that is where a bad setting throws.
    object.SetActive(false);
    object.AddComponent<HitLog>();
    ParticleSystem& jet = object.AddComponent<ParticleSystem>();
    jet.playOnAwake = false;
    jet.startSpeed = 5;
    // No spread, so the particles fly straight along the emitter's forward axis.
    jet.coneAngle = 0;
    jet.startLifetime = 3;
    jet.collision = true;
    jet.collisionRadius = 0.05f;
    configure(jet);
    object.SetActive(true);
    return jet;
  }
  static const std::vector<std::string>& Hits(const ParticleSystem& jet) { return jet.GetComponent<HitLog>()->hits; }
};

TEST_F(ParticleCollisionTest, EachParticleReportsItsHitOnceAndDies) {
  Place("Scorpion", "Enemy", {0, 0, 3});
  ParticleSystem& jet = MakeJet([](ParticleSystem& s) { s.collisionLayers = {"Enemy"}; });
  // The near face of the target is at z = 2.5, so at a speed of 5 the particles arrive after about
  // half a second, well within the 60 frames, which make one second.
  jet.Emit(4);
  world.RunFrames(60);
  EXPECT_EQ(Hits(jet), (std::vector<std::string>{"Scorpion", "Scorpion", "Scorpion", "Scorpion"}));
  EXPECT_EQ(jet.ParticleCount(), 0u);
  // A second run shows that no late reports come in once the particles are gone.
  world.RunFrames(60);
  EXPECT_EQ(Hits(jet).size(), 4u);
}

TEST_F(ParticleCollisionTest, ABouncingParticleReportsOnceAndFliesBack) {
  Place("Rock", "Obstacle", {0, 0, 3});
  ParticleSystem& jet = MakeJet([](ParticleSystem& s) {
    s.bounce = true;
    s.bounceDamping = 0.2f;  // slow enough to linger inside the rock for a few steps
  });
  jet.Emit(1);
  // Ninety frames are 1.5 s, half the lifetime of 3 s, so the particle is still alive. It turns
  // round near z = 2.45 after about 0.5 s and goes back at 5 * 0.2 = 1 for the remaining second.
  world.RunFrames(90);
  EXPECT_EQ(Hits(jet), std::vector<std::string>{"Rock"});
  ASSERT_EQ(jet.ParticleCount(), 1u);
  const Particle& particle = jet.GetParticles()[0];
  EXPECT_NEAR(particle.velocity.z, -1.0f, 1e-3f) << "back the way it came at a fifth of the speed";
  EXPECT_LT(jet.WorldPosition(particle).z, 2.5f);
}

TEST_F(ParticleCollisionTest, OnlyTheListedLayersAndAskedForTriggersAreHit) {
  struct Case {
    const char* what;
    std::vector<std::string> layers;
    bool trigger;
    bool withTriggers;
    size_t hits;
  } cases[] = {
      {"listed layer", {"Enemy", "Obstacle"}, false, false, 1},
      {"every layer when none listed", {}, false, false, 1},
      {"layer not listed", {"Enemy"}, false, false, 0},
      {"trigger left out", {}, true, false, 0},
      {"trigger asked for", {}, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SphereCollider& crate = Place("Crate", "Obstacle", {0, 0, 2});
    crate.SetIsTrigger(c.trigger);
    ParticleSystem& jet = MakeJet([&](ParticleSystem& s) {
      s.collisionLayers = c.layers;
      s.collideWithTriggers = c.withTriggers;
    });
    jet.Emit(1);
    world.RunFrames(60);
    EXPECT_EQ(Hits(jet).size(), c.hits);
    // Each round puts its crate and jet in the same places, so the old pair must go first; the
    // frame lets the destruction take effect before the next round.
    Destroy(crate.GetGameObject());
    Destroy(jet.GetGameObject());
    world.Frame();
  }
}

TEST_F(ParticleCollisionTest, LocalSpaceParticlesCollideWhereTheyAreSeen) {
  Place("Scorpion", "Enemy", {10, 0, 3});
  ParticleSystem& jet = MakeJet([](ParticleSystem& s) { s.simulationSpace = SimulationSpace::Local; });
  // In local space the particle's stored x stays near 0 while it is seen at x = 10, where the
  // target stands. Testing the stored position against the world would miss.
  jet.GetTransform().SetPosition({10, 0, 0});
  jet.Emit(1);
  world.RunFrames(60);
  EXPECT_EQ(Hits(jet), std::vector<std::string>{"Scorpion"});
}

TEST_F(ParticleCollisionTest, AnUnknownCollisionLayerIsNamedWhenTheSystemWakes) {
  try {
    // The exception leaves from inside MakeJet. Enemy is a known layer, so the message points to
    // the second entry, collisionLayers[1].
    MakeJet([](ParticleSystem& s) { s.collisionLayers = {"Enemy", "Enemies"}; });
    ADD_FAILURE() << "woke with an unknown layer";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(),
                 "ParticleSystem on 'Gun': collisionLayers[1]: 'Enemies' is not a layer; name one listed in physics.json");
  }
}

}  // namespace
