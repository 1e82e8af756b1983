/*
 * Adds to the enemy fixture what blasts need: collision layers, one template that hurts and one
 * that only shows, and creatures with a collider to hit. Tests call SpawnBody for a still target
 * and Blast for an explosion already set up, then run time for the physics to bring them together.
 */
#pragma once

#include <string>

#include "ExplosionTemplate.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/EnemyFixture.h"

// A battle on the shipped layers' terms with blast templates and creatures
// that have bodies.
class ExplosionFixture : public EnemyFixture {
 protected:
  static constexpr float REACH = ExplosionTemplate::REACH;

  ExplosionFixture() {
    // Comes before Make, which looks up the "Trigger" layer by name for the damage volume.
    ExplosionTemplate::ConfigureLayers();
    blastPrototype = &ExplosionTemplate::Make(world, "Blast", true);
    shownBlastPrototype = &ExplosionTemplate::Make(world, "ShownBlast", false);
  }
  // The layer table is static and outlives the world, so it is reset for the next test.
  ~ExplosionFixture() override { engine::Layers::Reset(); }

  // A creature with a body that stands where it is put.
  game::Enemy& SpawnBody(const glm::vec3& at, int32_t health = 100) {
    engine::GameObject& prototype = MakeTemplate("Body" + std::to_string(++bodies_));
    prototype.SetLayer(engine::Layers::NameToLayer("Enemy"));
    prototype.AddComponent<engine::Rigidbody>();
    prototype.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    auto& enemy = prototype.AddComponent<game::Enemy>();
    Configure(enemy, R"({"_characterType": "Enemy", "_damage": 6, "_defaultHealth": )" + std::to_string(health) + "}");
    game::Enemy& spawned = engine::Instantiate(enemy, at, glm::quat(1, 0, 0, 0));
    world.Frame();  // its Start
    // Comes after Start, so the creature stays at `at` instead of walking out of the measured
    // distance.
    spawned.SetIdle();
    return spawned;
  }

  game::Explosion& Blast(const glm::vec3& at, float radiusMultiplier, float damage) {
    auto& blast = engine::Instantiate(*blastPrototype, at, glm::quat(1, 0, 0, 0));
    blast.Setup(radiusMultiplier, damage);
    return blast;
  }

  game::Explosion* blastPrototype = nullptr;
  game::Explosion* shownBlastPrototype = nullptr;

 private:
  int bodies_ = 0;
};
