#pragma once

#include <optional>
#include <string>

#include "FieldSetter.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/CharacterBase.h"
#include "game/player/Gun.h"
#include "game/player/KelvoProjectileScript.h"

// A target that keeps count of the damage it takes.
class Target final : public game::CharacterBase {
  ENGINE_COMPONENT(Target)

 public:
  void Setup(game::CharacterType side, int32_t health) {
    _characterType = side;
    _defaultHealth = health;
  }

 protected:
  void Die(int32_t, std::optional<glm::vec3>, bool) override {}
};

// A world with the bullets' layers, a bullet template with an impact effect,
// and a gun that fires it.
class WeaponFixture {
 public:
  WeaponFixture() {
    engine::Layers::Configure({"Default", "Enemy", "Obstacle", "ObstacleForBullets", "Player"}, {});
    engine::GameObject& impact = world.CreatePrototype("Impact");
    engine::GameObject& bulletObject = world.CreatePrototype("Bullet");
    bulletPrototype = &bulletObject.AddComponent<game::KelvoProjectileScript>();
    FieldSetter::Set(*bulletPrototype, "impactParticle", impact);
    gun = &world.CreateObject("Gun").AddComponent<game::Gun>();
    FieldSetter::Set(*gun, "_bulletPrefab", bulletObject);
  }
  ~WeaponFixture() { engine::Layers::Reset(); }

  // A body on `layer` at `position`, a damageable target when `side` is set.
  engine::GameObject& Place(const char* layer, const glm::vec3& position, std::optional<game::CharacterType> side,
                            int32_t health = 100) {
    engine::GameObject& object = world.CreateObject(layer);
    object.SetLayer(engine::Layers::NameToLayer(layer));
    object.GetTransform().SetPosition(position);
    object.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    if (side) object.AddComponent<Target>().Setup(*side, health);
    return object;
  }

  game::KelvoProjectileScript& Fire(const glm::vec3& at, game::CharacterType from) {
    auto& bullet = engine::Instantiate(*bulletPrototype, at, glm::quat(1, 0, 0, 0));
    bullet.SetGunFrom(from);
    return bullet;
  }

  // Enough frames for a bullet's Start and its first fixed steps.
  void Settle() { world.RunFrames(3); }

  engine::World world;
  game::KelvoProjectileScript* bulletPrototype = nullptr;
  game::Gun* gun = nullptr;
};
